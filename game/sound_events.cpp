#include "game/sound_events.h"

bool soundEventsOn = false;
bool soundRequestsMuted = false;
SoundEvent soundEvents[MaxSoundRequests];
int soundEventCount = 0;

namespace {
// Sounds closer together than this are one sound.
constexpr float JoinDistance = 15.0f;

bool SameRequest(const SoundEvent& a, const SoundEvent& b) {
    return a.id == b.id && a.ownId == b.ownId && a.craft == b.craft && a.alsoCraft == b.alsoCraft &&
           a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z;
}

// A sound of no craft is joined here already. A craft's sound is kept for the sound side
// to join, unless it repeats one kept: that would join it however the listener hears it.
bool Joined(const SoundEvent& e) {
    if (e.craft < 0) return JoinsPlayed(e, soundEvents, soundEventCount);
    for (int i = 0; i < soundEventCount; ++i)
        if (SameRequest(soundEvents[i], e)) return true;
    return false;
}

void Record(const SoundEvent& e) {
    if (!soundEventsOn || soundRequestsMuted || soundEventCount >= MaxSoundRequests || Joined(e)) return;
    soundEvents[soundEventCount++] = e;
}
}  // namespace

bool JoinsPlayed(const SoundEvent& e, const SoundEvent* played, int count) {
    int same = 0;
    for (int i = 0; i < count; ++i) {
        const SoundEvent& p = played[i];
        if (p.id != e.id) continue;
        if (p.here == e.here && (e.here || Length(p.position - e.position) < JoinDistance)) return true;
        if (++same >= MaxSameSoundPerTick) return true;
    }
    return false;
}

void PlaySound(SoundId id, Vec3 position) { Record(SoundEvent{id, position, false}); }

void PlaySoundHere(SoundId id) { Record(SoundEvent{id, Vec3(), true}); }

void PlayCraftSound(SoundId id, SoundId ownId, Vec3 position, int craft, int alsoCraft) {
    Record(SoundEvent{id, position, false, craft, alsoCraft, ownId});
}
