#pragma once

#include "game/vec3.h"

// What the simulation asks to be heard. The simulation only records requests here, in a
// small fixed array per tick; the sound side (game_sound) plays them after the tick. With
// sound off a request does nothing at all, and nothing here ever changes the game state
// or draws a random number.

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
};

constexpr int MaxSoundEvents = 48;
// One sound is recorded at most this often per tick; a request close to one already
// recorded (two bolts of a pair) joins it.
constexpr int MaxSameSoundPerTick = 3;

extern bool soundEventsOn;  // set by the sound side while sound plays
extern bool soundRequestsMuted;  // set by the tick while it re-runs a tick already heard
extern SoundEvent soundEvents[MaxSoundEvents];
extern int soundEventCount;

// A sound from a point in the world.
void PlaySound(SoundId id, Vec3 position);
// A sound at the listener: the countdown, the menu, what happens to the player's craft.
void PlaySoundHere(SoundId id);
