/*
 * Creates the OpenGL context, sets the fixed state that later drawing relies on, and keeps the
 * viewport, projection and font lists matched to the picture's size. InitOpenGL must forget the
 * old font lists before its SetProjection call builds new ones, since list names restart in a new
 * context. ProbeCapabilities fills the extension entry points and logs each one the driver lacks.
 */
#include "view/opengl_setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdio>

#include "view/game_font.h"
#include "platform/files.h"
#include "platform/glcontext.h"
#include "platform/gl_extensions.h"

// Stays 0 until SetProjection runs; DrawText calls from this base.
unsigned int FontListBase = 0;

namespace {

// Stores the entry point found under `name` in `slot`; on absence writes `missing`.
template <typename Proc>
void Probe(void* (*lookup)(const char*), const char* name, Proc& slot, const char* missing,
           std::FILE* log) {
    // A failed lookup leaves the slot null.
    slot = reinterpret_cast<Proc>(lookup(name));
    if (!slot && log) std::fprintf(log, "%s", missing);
}

}  // namespace

bool InitOpenGL(WindowHandle window) {
    if (!SetPixelFormat(window, PixelFormat{})) return false;
    GlContext context = CreateGlContext(window);
    if (!MakeCurrent(window, context)) {
        // The context is deleted so a failed start keeps no context behind.
        DeleteGlContext(context);
        return false;
    }

    // A new context has none of the font lists of an earlier one. SetProjection builds
    // them at the size of the picture.
    ForgetFontLists();
    // A starting size: at height 768 the font lists are built at height 24.
    SetProjection(1024, 768);

    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_CULL_FACE);
    // Only the blend function is set here; the overlays enable blending themselves where they need
    // it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    return true;
}

void SetProjection(int width, int height, int x, int y) {
    // Keeps the aspect division and FontHeightFor from getting 0.
    if (height == 0) height = 1;
    glViewport(x, y, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With a 90-degree vertical field, the plane z = -1 spans y ±1; at 1024 x 768 the aspect 1.333
    // gives the x span of ±4/3 that the overlays assume.
    gluPerspective(90.0, double(width) / double(height), 0.1, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Text keeps its size relative to the picture.
    FontListBase = FontListsAt(FontHeightFor(height));
}

bool ProbeCapabilities(void* (*lookup)(const char* name)) {
    if (!lookup) lookup = GetGlProcAddress;
    std::FILE* log = OpenFile("gfxlog.txt", "wt");
    // Probing goes on without a log.
    if (!log) std::fprintf(stderr, "Cannot write gfxlog.txt; the capabilities go unrecorded\n");
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    if (log && extensions) std::fprintf(log, "%s", reinterpret_cast<const char*>(extensions));

    Probe(lookup, "glClientActiveTextureARB", ext::glClientActiveTextureARB,
          "No glClientActiveTextureARB Multitexturing support: no DT3,Lightmapping and Reflections",
          log);
    Probe(lookup, "glActiveTextureARB", ext::glActiveTextureARB,
          "\nNo glActiveTextureARB Multitexturing support: no DT3,Lightmapping and Reflections", log);
    Probe(lookup, "glMultiTexCoord2fARB", ext::glMultiTexCoord2fARB,
          "\nNo glMultiTexCoord2fARB Multitexturing", log);
    Probe(lookup, "glCompressedTexImage2DARB", ext::glCompressedTexImage2DARB,
          "\nNo support for Compressed Textures Found", log);
    Probe(lookup, "glBindBufferARB", ext::glBindBufferARB, "\nCannot use VBO no glBindBufferARB",
          log);
    Probe(lookup, "glGenBuffersARB", ext::glGenBuffersARB, "\nCannot use VBO no glGenBuffersARB",
          log);
    Probe(lookup, "glBufferDataARB", ext::glBufferDataARB, "\nCannot use VBO no glBufferDataARB",
          log);

    if (log) std::fclose(log);
    return true;
}
