#pragma once

#include "platform/window.h"

class InputSubsystem;
struct SimState;

// The shell's process-wide state, created at start-up and kept until exit.

// The game this machine shows in its window, for the menus to read: main owns it and the
// activity owner hands it to every activity it runs; a test may point it at a game of its
// own.
extern SimState* machineGame;

extern WindowHandle gameWindow;          // the one game window
extern InputSubsystem* inputSubsystem;  // the plug-in's object (kept with the device reads, game_input)
extern bool active;                     // true while the window is active
