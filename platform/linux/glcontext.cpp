/*
 * Prepares SDL windows for fixed-function OpenGL. SetPixelFormat sets SDL's global GL attributes
 * rather than changing the window, so it must be called before CreateGlContext. MakeCurrent binds
 * a context to a window, and SwapBuffers shows its back buffer. Null handles are refused or
 * ignored throughout.
 */
#include "platform/glcontext.h"

#include <SDL.h>

bool SetPixelFormat(WindowHandle window, const PixelFormat& format) {
    // The window must have been created with SDL_WINDOW_OPENGL.
    if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL)) {
        SDL_SetError("the window cannot carry OpenGL");
        return false;
    }
    // 24 or more color bits give 8 bits per channel, 16 to 23 give 5, and fewer give 3.
    int channel = format.colorBits >= 24 ? 8 : format.colorBits >= 16 ? 5 : 3;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, format.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, format.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, format.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.doubleBuffer ? 1 : 0);
    // Fixed-function OpenGL: no core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    // Version 1.1 is requested to match the fixed-function profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    return true;
}

GlContext CreateGlContext(WindowHandle window) {
    if (!window) return nullptr;
    return SDL_GL_CreateContext(window);
}

void DeleteGlContext(GlContext context) {
    if (context) SDL_GL_DeleteContext(context);
}

bool MakeCurrent(WindowHandle window, GlContext context) {
    if (!window || !context || SDL_GL_MakeCurrent(window, context) != 0) return false;
    // Swap interval 0 turns off waiting for the display's refresh, so SwapBuffers returns at once.
    SDL_GL_SetSwapInterval(0);
    return true;
}

void* GetGlProcAddress(const char* name) {
    return name ? SDL_GL_GetProcAddress(name) : nullptr;
}

void SwapBuffers(WindowHandle window) {
    if (window) SDL_GL_SwapWindow(window);
}
