#pragma once

// The level every game is played on.
inline constexpr const char* LevelPath = "ResourceART\\Levels\\level1.lvl";

// Loads everything this machine needs at start-up (textures, models, key bindings, the
// level) and starts the simulation with the mode the settings choose; non-zero on success,
// which it always is: a file that cannot be read leaves its item empty, with one line on
// standard error that names it and says why.
int LoadGame();
