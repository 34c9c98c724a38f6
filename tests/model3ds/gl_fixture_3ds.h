#pragma once

// A hidden window with a legacy OpenGL context for the whole test program, and each test
// run inside its own folder so that "data/texture/" is the test's own.
#include "fixture_3ds.h"

#include <GL/gl.h>
#include <SDL.h>

#include <array>

class GlModelTest : public Model3DSTest {
protected:
    static constexpr int kSize = 64;

    // Made once and kept until the process ends: unloading the GL driver at exit would turn
    // its own allocations into leaks that the leak checker reports.
    static void SetUpTestSuite() {
        if (context != nullptr || SDL_Init(SDL_INIT_VIDEO) != 0) return;
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        window = SDL_CreateWindow("model3ds", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window != nullptr) context = SDL_GL_CreateContext(window);
    }

    void SetUp() override {
        Model3DSTest::SetUp();
        ASSERT_NE(context, nullptr) << "no OpenGL context: " << SDL_GetError();
        previous = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        if (!previous.empty()) std::filesystem::current_path(previous);
        Model3DSTest::TearDown();
    }

    static std::array<int, 3> Pixel(int x, int y) {
        glFinish();
        unsigned char rgb[3] = {};
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        return {rgb[0], rgb[1], rgb[2]};
    }
    static void ExpectNear(std::array<int, 3> got, std::array<int, 3> want, int tolerance, const char* where) {
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << where << " channel " << i;
    }

    inline static SDL_Window* window = nullptr;
    inline static SDL_GLContext context = nullptr;
    std::filesystem::path previous;
};
