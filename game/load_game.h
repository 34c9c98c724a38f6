#pragma once

// The level every game is played on.
inline constexpr const char* LevelPath = "ResourceART\\Levels\\level1.lvl";

// Loads everything this machine needs at start-up (textures, models, key bindings, the
// level) and starts the simulation with the mode the settings choose; non-zero on success.
int LoadGame();
