#pragma once

// Places min(n, 32) craft (none for a negative n) evenly on a circle of radius 100 at
// cruise height, heading for the centre, armed and at full health and energy, every other
// field of theirs at zero, all drawn with the one craft model and texture (loaded on the
// first call).
void CreateCrafts(int n);
