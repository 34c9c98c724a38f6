#pragma once

// A hidden window with a legacy OpenGL context for the tests that upload or draw, with
// the extension entry points filled in the way the game's start-up fills them.

#include "platform/gl_extensions.h"

#include <SDL.h>

namespace testgl {

inline void FillExtensions() {
    auto get = [](const char* name) { return SDL_GL_GetProcAddress(name); };
    ext::glClientActiveTextureARB =
        reinterpret_cast<PFNGLCLIENTACTIVETEXTUREARBPROC>(get("glClientActiveTextureARB"));
    ext::glActiveTextureARB = reinterpret_cast<PFNGLACTIVETEXTUREARBPROC>(get("glActiveTextureARB"));
    ext::glMultiTexCoord2fARB =
        reinterpret_cast<PFNGLMULTITEXCOORD2FARBPROC>(get("glMultiTexCoord2fARB"));
    ext::glCompressedTexImage2DARB =
        reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DARBPROC>(get("glCompressedTexImage2DARB"));
    ext::glBindBufferARB = reinterpret_cast<PFNGLBINDBUFFERARBPROC>(get("glBindBufferARB"));
    ext::glGenBuffersARB = reinterpret_cast<PFNGLGENBUFFERSARBPROC>(get("glGenBuffersARB"));
    ext::glBufferDataARB = reinterpret_cast<PFNGLBUFFERDATAARBPROC>(get("glBufferDataARB"));
}

// Creates the context once per test program (size fixed by the first call); false when
// there is no display.
inline bool Context(int width = 320, int height = 240) {
    static const bool ok = [&] {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, width, height,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window || !SDL_GL_CreateContext(window)) return false;
        FillExtensions();
        return true;
    }();
    return ok;
}

}  // namespace testgl
