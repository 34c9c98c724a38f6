#pragma once

// The sound side of the game: opens the mixer and loads the generated sounds, plays what
// the simulation recorded in each tick (placed around the camera), keeps the player's
// engine loop and the music going, and applies the two volumes of the settings. Without
// an audio device, or without a sound file, the game runs on without that sound.

#include "game/sound_events.h"

// Opens the mixer and loads every sound; call after the window exists. Returns whether
// sound is on.
bool StartSound();
// Stops everything and closes the mixer.
void StopSound();
// After each tick: plays the recorded sounds and clears them, then updates the engine loop
// and the music. Reads the game state, never changes it.
void PlayTickSounds();
// The sounds recorded since the last were played, as heard by a listener whose view follows
// craft `viewedCraft`, with those that join another left out: at most MaxSoundEvents of
// them into `heard`; returns how many.
int HeardSounds(int viewedCraft, SoundEvent* heard);
// Applies settings.sfxVolume and settings.musicVolume (0..10).
void ApplySoundVolumes();
