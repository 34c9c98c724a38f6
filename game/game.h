#pragma once

// The game's two entry points called by the shell.

// Loads everything the game needs at start-up; non-zero on success.
int LoadGame();

// Advances the simulation by one 10 ms tick.
void GameTick();
