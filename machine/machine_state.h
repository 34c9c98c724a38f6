#pragma once

#include "platform/window.h"

class InputSubsystem;

// This machine's window and devices, created at start-up and kept until exit.
struct Machine {
    WindowHandle gameWindow = nullptr;         // the one game window
    InputSubsystem* inputSubsystem = nullptr;  // the plug-in's object, read after every Poll (game_input)
    bool active = false;                       // true while the window is active
};
extern Machine machine;
