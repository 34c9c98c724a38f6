#pragma once

#include "sim/vec3.h"

// What the simulation asks to be heard. A tick only records requests, in a small fixed
// array of its game's state, the same on every machine; the sound side decides how this
// machine's listener hears each and plays them after the tick. Nothing here ever changes
// the game state or draws a random number.

enum SoundId : int {
    SoundPlasma0,  // a plasma pair of power level 0..3
    SoundPlasma1,
    SoundPlasma2,
    SoundPlasma3,
    SoundPlasmaCharged,
    SoundBomb,
    SoundMissile,
    SoundBurst,      // a plasma bolt's impact
    SoundExplosion,  // a bomb or missile impact, a craft blown up
    SoundHit,        // a craft is hit
    SoundHitPlayer,  // the player's craft is hit
    SoundCrash,      // a craft strikes the ground
    SoundPickUp,
    SoundCountdown,
    SoundStart,
    SoundRespawn,
    SoundMenuHover,
    SoundMenuClick,
    SoundIdCount
};

struct SoundEvent {
    SoundId id;
    Vec3 position;
    bool here;  // at the listener (no direction, no distance)
    // A craft's sound names its craft: the sound side hears it at the listener, as ownId,
    // when its view follows `craft` or `alsoCraft`; otherwise as id from position. For a
    // collision these are the two craft that can be hurt (the second -1 when only one can).
    // A sound of no craft has craft -1.
    int craft = -1;
    int alsoCraft = -1;
    SoundId ownId = SoundIdCount;
};

// At most this many sounds are played for one tick.
constexpr int MaxSoundEvents = 48;
// One sound is played at most this often per tick; a sound close to one already played
// (two bolts of a pair), or a second one at the listener, joins it.
constexpr int MaxSameSoundPerTick = 3;
// Requests kept until the sound side plays them. A craft's sounds can only be joined once it
// is known how the listener hears them, so they take room of their own here until then.
constexpr int MaxSoundRequests = 256;

// The requests not yet played, in the order they were made. Whoever plays them empties
// the list; a full list takes no more.
struct SoundRequests {
    SoundEvent events[MaxSoundRequests];
    int count = 0;
    bool muted = false;  // set by the tick while it re-runs a tick already heard

    // A sound from a point in the world.
    void Play(SoundId id, Vec3 position);
    // A sound at the listener: the countdown, the menu.
    void PlayHere(SoundId id);
    // A sound from a craft at its position (see SoundEvent): ownId is what the listener
    // hears when its view follows the craft.
    void PlayCraft(SoundId id, SoundId ownId, Vec3 position, int craft, int alsoCraft = -1);
    void Clear() { count = 0; }

private:
    void Record(const SoundEvent& e);
    bool Joined(const SoundEvent& e) const;
};

// Whether `e` is not played because it joins one of the `count` sounds already played
// this tick, or because they hold MaxSameSoundPerTick of it.
bool JoinsPlayed(const SoundEvent& e, const SoundEvent* played, int count);
