#pragma once

// The sound side of the game: opens the mixer and loads the generated sounds, plays what
// the simulation recorded in each tick (placed around the camera), keeps the player's
// engine loop and the music going, and applies the two volumes of the settings. Without
// an audio device, or without a sound file, the game runs on without that sound.

#include "sim/sound_events.h"

struct SimState;
struct View;

// Opens the mixer at the effects' and the music's volumes (ApplySoundVolumes) and loads
// every sound; call after the window exists. Returns whether sound is on.
bool StartSound(int effects, int music);
// Stops everything and closes the mixer.
void StopSound();
// What the menu asks to be heard: played, at the listener, with the next tick's sounds.
extern SoundRequests menuSounds;
// After each tick: plays the sounds the game asked for and the menu's, and empties both
// lists (they are dropped with sound off), then updates the engine loop and the music.
// Changes nothing of the game but its sound requests.
void PlayTickSounds(SimState& s, const View& v);
// The sounds of `requests`, then those of `menu`, as heard by a listener whose view
// follows craft `viewedCraft`, with those that join another left out: at most
// MaxSoundEvents of them into `heard`; returns how many.
int HeardSounds(const SoundRequests& requests, const SoundRequests& menu, int viewedCraft, SoundEvent* heard);
// Applies the effects' and the music's volumes (0..10, the settings' sfxVolume and
// musicVolume).
void ApplySoundVolumes(int effects, int music);
