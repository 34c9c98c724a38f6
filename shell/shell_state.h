#pragma once

#include "platform/window.h"

class InputSubsystem;

// The shell's process-wide state, created at start-up and kept until exit.

extern WindowHandle gameWindow;          // the one game window
extern InputSubsystem* inputSubsystem;  // the plug-in's object (kept with the device reads, game_input)
extern bool active;                     // true while the window is active
