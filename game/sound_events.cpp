#include "game/sound_events.h"

bool soundEventsOn = false;
bool soundRequestsMuted = false;
SoundEvent soundEvents[MaxSoundEvents];
int soundEventCount = 0;

namespace {
// Requests closer together than this are one sound.
constexpr float JoinDistance = 15.0f;

void Record(SoundId id, Vec3 position, bool here) {
    if (!soundEventsOn || soundRequestsMuted || soundEventCount >= MaxSoundEvents) return;
    int same = 0;
    for (int i = 0; i < soundEventCount; ++i) {
        const SoundEvent& e = soundEvents[i];
        if (e.id != id) continue;
        if (e.here == here && (here || Length(e.position - position) < JoinDistance)) return;
        if (++same >= MaxSameSoundPerTick) return;
    }
    soundEvents[soundEventCount++] = SoundEvent{id, position, here};
}
}  // namespace

void PlaySound(SoundId id, Vec3 position) { Record(id, position, false); }

void PlaySoundHere(SoundId id) { Record(id, Vec3(), true); }
