#include "sim/sound_events.h"

namespace {
// Sounds closer together than this are one sound.
constexpr float JoinDistance = 15.0f;

bool SameRequest(const SoundEvent& a, const SoundEvent& b) {
    return a.id == b.id && a.ownId == b.ownId && a.craft == b.craft && a.alsoCraft == b.alsoCraft &&
           a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z;
}
}  // namespace

// A sound of no craft is joined here already. A craft's sound is kept for the sound side
// to join, unless it repeats one kept: that would join it however the listener hears it.
bool SoundRequests::Joined(const SoundEvent& e) const {
    if (e.craft < 0) return JoinsPlayed(e, events, count);
    for (int i = 0; i < count; ++i)
        if (SameRequest(events[i], e)) return true;
    return false;
}

void SoundRequests::Record(const SoundEvent& e) {
    if (muted || count >= MaxSoundRequests || Joined(e)) return;
    events[count++] = e;
}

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

void SoundRequests::Play(SoundId id, Vec3 position) { Record(SoundEvent{id, position, false}); }

void SoundRequests::PlayHere(SoundId id) { Record(SoundEvent{id, Vec3(), true}); }

void SoundRequests::PlayCraft(SoundId id, SoundId ownId, Vec3 position, int craft, int alsoCraft) {
    Record(SoundEvent{id, position, false, craft, alsoCraft, ownId});
}
