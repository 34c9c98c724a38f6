#include "machine/video_mode.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "program/settings.h"
#include "platform/glcontext.h"
#include "view/opengl_setup.h"
#include "machine/machine_state.h"

namespace fs = std::filesystem;

TEST(VideoMode, ChoosesTheNearestListedSizeThatFits) {
    struct Case { int w, h, displayW, displayH; int width; } cases[] = {
        {1024, 768, 1280, 1024, 1024},   // listed and fits
        {1152, 864, 1280, 1024, 1152},
        {1000, 750, 1280, 1024, 1024},   // not listed: the nearest
        {320, 240, 1280, 1024, 640},
        {16384, 16384, 1280, 1024, 1280},  // too large: the largest that fits
        {1920, 1440, 1920, 1080, 1280},  // 1440 rows do not fit 1080
        {1024, 768, 600, 400, 640},      // nothing fits: the smallest
    };
    for (const Case& c : cases) {
        const int i = ChooseScreenSize(c.w, c.h, c.displayW, c.displayH);
        ASSERT_GE(i, 0);
        ASSERT_LT(i, ScreenSizeCount);
        EXPECT_EQ(ScreenSizes[i].width, c.width) << c.w << "x" << c.h << " on " << c.displayW << "x" << c.displayH;
        EXPECT_EQ(ScreenSizes[i].height * 4, ScreenSizes[i].width * 3);
    }
}

TEST(VideoMode, PictureIsTheCentredFourByThree) {
    struct Case { int w, h; Picture p; } cases[] = {
        {1024, 768, {0, 0, 1024, 768}},
        {1280, 1024, {0, 32, 1280, 960}},    // taller: bars above and below
        {1920, 1080, {240, 0, 1440, 1080}},  // wider: bars left and right
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const Picture p = FitPicture(c.w, c.h);
        EXPECT_EQ(p.x, c.p.x) << c.w << "x" << c.h;
        EXPECT_EQ(p.y, c.p.y) << c.w << "x" << c.h;
        EXPECT_EQ(p.width, c.p.width) << c.w << "x" << c.h;
        EXPECT_EQ(p.height, c.p.height) << c.w << "x" << c.h;
    }
}

namespace {
std::intptr_t Proc(WindowHandle w, std::uint32_t id, std::uintptr_t wp, std::intptr_t lp) {
    return DefaultWindowProc(w, id, wp, lp);
}

// A frame as the main loop draws it, with a white picture that covers the whole view over a
// magenta clear colour, read back as rows of RGB.
std::vector<unsigned char> Frame(int& w, int& h) {
    Message m;
    while (PeekMessage(&m, true)) DispatchMessage(&m);
    GetDrawableSize(machine.gameWindow, &w, &h);
    glClearColor(1, 0, 1, 0);
    glViewport(0, 0, w, h);
    glClear(GL_COLOR_BUFFER_BIT);  // the leftovers of earlier frames
    SetPictureSize(w, h);
    glClearColor(0, 0, 0, 0);
    ClearBars();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);  // beyond the view's x +-1.333, y +-1 at z = -1
    glVertex3f(-1.4f, -1.1f, -1.0f);
    glVertex3f(1.4f, -1.1f, -1.0f);
    glVertex3f(1.4f, 1.1f, -1.0f);
    glVertex3f(-1.4f, 1.1f, -1.0f);
    glEnd();
    std::vector<unsigned char> pixels(std::size_t(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    SwapBuffers(machine.gameWindow);
    return pixels;
}

// Counts the pixels of a colour within rows [y0, y1) and columns [x0, x1).
int Count(const std::vector<unsigned char>& px, int w, int x0, int y0, int x1, int y1, unsigned char r,
          unsigned char g, unsigned char b) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = &px[(std::size_t(y) * w + x) * 3];
            n += p[0] == r && p[1] == g && p[2] == b;
        }
    return n;
}
}  // namespace

// Res+ and Toggle FS on a real window of the 1280 x 1024 virtual screen.
TEST(VideoMode, WindowSizesAndFullScreenFillThePicture) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    const fs::path old = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("video-mode-" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::current_path(dir);

    settings = Settings{};
    RegisterWindowClass("VideoTest", Proc);
    machine.gameWindow = CreateGameWindow("VideoTest", "video test", 0, 0, 1024, 768);
    ASSERT_NE(machine.gameWindow, nullptr);
    ASSERT_TRUE(InitOpenGL(machine.gameWindow));
    ApplyVideoSettings();
    ShowWindow(machine.gameWindow);
    int dw = 0, dh = 0;
    ASSERT_TRUE(GetDisplaySize(machine.gameWindow, &dw, &dh));
    ASSERT_GE(dw, 1280);
    ASSERT_GE(dh, 960);

    StepScreenSize(1);
    int w, h;
    std::vector<unsigned char> px = Frame(w, h);
    EXPECT_EQ(w, 1152);
    EXPECT_EQ(h, 864);
    EXPECT_EQ(Count(px, w, 0, 0, w, h, 255, 0, 255), 0) << "clear colour left in the picture";
    EXPECT_EQ(settings.screenWidth, 1152);
    char line[64];
    VideoModeLabel(0, line, sizeof line);
    EXPECT_STREQ(line, "1152 x 864, window");

    ToggleFullScreen(0);
    px = Frame(w, h);
    EXPECT_EQ(w, dw);
    EXPECT_EQ(h, dh);
    const Picture p = FitPicture(w, h);
    EXPECT_EQ(Count(px, w, p.x, p.y, p.x + p.width, p.y + p.height, 255, 255, 255), p.width * p.height);
    EXPECT_EQ(Count(px, w, 0, 0, w, h, 0, 0, 0), w * h - p.width * p.height) << "bars are black";
    EXPECT_EQ(settings.fullScreen, 1);

    // Back in the window, at the size chosen before.
    ToggleFullScreen(0);
    px = Frame(w, h);
    EXPECT_EQ(w, 1152);
    EXPECT_EQ(h, 864);
    EXPECT_EQ(Count(px, w, 0, 0, w, h, 255, 255, 255), w * h);

    // Kept for the next start.
    LoadSettings();
    EXPECT_EQ(settings.screenWidth, 1152);
    EXPECT_EQ(settings.screenHeight, 864);
    EXPECT_EQ(settings.fullScreen, 0);

    DestroyGameWindow(machine.gameWindow);
    machine.gameWindow = nullptr;
    fs::current_path(old);
    fs::remove_all(dir);
}
