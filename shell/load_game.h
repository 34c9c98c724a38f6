#pragma once

// Loads what this machine needs at start-up to show and play games (textures, models, key
// bindings, the level); the game itself starts with its activity. Non-zero on success,
// which it always is: a file that cannot be read leaves its item empty, with one line on
// standard error that names it and says why.
int LoadGame();
