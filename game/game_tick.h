#pragma once

struct PlayerInput;

// Advances the simulation by one 10 ms tick, given the record of every person for this
// tick (playerCount of them, person p's at inputs[p]); nothing else of the people is read.
// A tick run again (a rollback's re-run) passes `rerun`: its sound requests, heard when it
// first ran, are not recorded again.
void GameTick(const PlayerInput* inputs, bool rerun = false);
