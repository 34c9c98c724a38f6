#pragma once

// Stand-in for the platform's generator until it is built into the game: 15-bit results
// (0 to 32767), the same sequence at every start.
int Random();
// Starts the sequence again from its fixed beginning.
void ResetRandom();
