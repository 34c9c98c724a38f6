#pragma once

#include "platform/window.h"

// An OpenGL rendering context on the game window.

// The framebuffer a program asks for.
struct PixelFormat {
    int colorBits = 32;  // 24 or more gives 8 bits for each of red, green and blue
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
    bool doubleBuffer = true;
};

using GlContext = void*;

// Records the requested framebuffer for the window's context; false when the window
// cannot carry OpenGL.
bool SetPixelFormat(WindowHandle window, const PixelFormat& format);
// A legacy (compatibility) context for the window; null on failure
// (WindowSystemError says why).
GlContext CreateGlContext(WindowHandle window);
// Deletes a context that is no longer wanted; null is ignored.
void DeleteGlContext(GlContext context);
// Makes the context current on the window and turns off waiting for the vertical
// retrace, so frames are not limited by the display; false on failure.
bool MakeCurrent(WindowHandle window, GlContext context);
// An entry point of the current context by name; null when the driver has none.
void* GetGlProcAddress(const char* name);
void SwapBuffers(WindowHandle window);
