#pragma once

struct PlayerInput;
struct SimState;

// Advances the game by one 10 ms tick, given the record of every person for this tick
// (MaxPlayers of them, person p's at inputs[p], zero where nobody is); nothing else of the
// people is read. The records past the game's people are read only as a round starts, for
// people who join.
// A tick run again (a rollback's re-run) passes `rerun`: its sound requests, heard when it
// first ran, are not recorded again.
void GameTick(SimState& s, const PlayerInput* inputs, bool rerun = false);
