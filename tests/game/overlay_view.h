#pragma once

// A 256 x 192 view with the game's fixed projection (90 degrees, 4:3) for tests that
// draw overlays and read the picture back.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>
#include <vector>

#include "tests/render/gl_test_context.h"

namespace overlayview {

constexpr int Width = 256;
constexpr int Height = 192;

struct Rgb {
    unsigned char r, g, b;
};

// Sets the game's fixed state on the test context; false when there is no display.
inline bool Begin() {
    if (!testgl::Context(Width, Height)) return false;
    glViewport(0, 0, Width, Height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(90.0, double(Width) / Height, 0.1, 10000.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

// A 1 x 1 texture of one colour.
inline GLuint Texture(unsigned char r, unsigned char g, unsigned char b, unsigned char a) {
    const unsigned char pixel[4] = {r, g, b, a};
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return name;
}

// The colour drawn at the point (x, y) of the plane z = -1 (x within +-1.333, y within +-1).
inline Rgb ColorAt(float x, float y) {
    int px = static_cast<int>((x / (4.0f / 3.0f) + 1.0f) / 2.0f * Width);
    int py = static_cast<int>((y + 1.0f) / 2.0f * Height);
    unsigned char rgba[4] = {};
    glReadPixels(px, py, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return {rgba[0], rgba[1], rgba[2]};
}

// The columns of the view, left to right, that hold at least one pixel `is` takes (it gets
// the pixel's red, green and blue).
template <class Test>
std::vector<int> ColumnsWhere(Test is) {
    std::vector<unsigned char> rgba(std::size_t(Width) * Height * 4);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<int> columns;
    for (int x = 0; x < Width; ++x) {
        for (int y = 0; y < Height; ++y) {
            const unsigned char* p = &rgba[(std::size_t(y) * Width + std::size_t(x)) * 4];
            if (is(p[0], p[1], p[2])) {
                columns.push_back(x);
                break;
            }
        }
    }
    return columns;
}

}  // namespace overlayview
