#pragma once

// The game's random numbers: 0 to RandomMax, the same sequence at every start on every
// machine, independent of the C library.
inline constexpr int RandomMax = 32767;

int Random();

// Back to the sequence's fixed start.
void ResetRandom();
// Where the sequence stands, and putting it back there (a saved game state holds it).
unsigned int RandomState();
void SetRandomState(unsigned int state);
