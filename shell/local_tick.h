#pragma once

// One tick as this machine runs it, after the input subsystem's Poll: the local input
// (pointer, Escape), this person's record, the simulation's tick with it, the menu's
// pointer, then the sounds the tick asked for.
void LocalTick();
