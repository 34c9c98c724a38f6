#pragma once

// Loads everything this machine needs at start-up (textures, models, key bindings, the
// level) and starts the simulation with the mode the settings choose; non-zero on success.
int LoadGame();
