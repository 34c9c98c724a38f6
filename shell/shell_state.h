#pragma once

#include "platform/window.h"

class InputSubsystem;
struct SimState;

// The shell's process-wide state, created at start-up and kept until exit.

// The game this machine runs and shows in its window: a game played here, a replay and a
// network game all run on it. main owns it; a test may point it at a game of its own.
extern SimState* machineGame;

extern WindowHandle gameWindow;          // the one game window
extern InputSubsystem* inputSubsystem;  // the plug-in's object (kept with the device reads, game_input)
extern bool active;                     // true while the window is active
