#pragma once

#include "platform/window.h"

// First of the 96 display lists that draw the characters 32 to 127 at the size of the
// current picture: list FontListBase + (c - 32) draws character c.
extern unsigned int FontListBase;

// Creates the OpenGL context on the window, builds the font lists and sets the fixed
// state every frame relies on; true when the context is current and the state is set.
bool InitOpenGL(WindowHandle window);

// Viewport and the fixed 90-degree projection; a height of 0 is taken as 1. The viewport's
// lower-left corner stands at (x, y) of the drawable. The font lists follow the height.
void SetProjection(int width, int height, int x = 0, int y = 0);

// Looks up the seven extension entry points through `lookup` and writes "gfxlog.txt":
// the extension string, then a message for each entry point the driver lacks. The entry
// points are filled even when the log cannot be written. Returns true.
bool ProbeCapabilities(void* (*lookup)(const char* name) = nullptr);
