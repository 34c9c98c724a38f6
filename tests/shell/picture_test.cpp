// The game's picture at fixed states, compared with reference pictures of the same states:
// the countdown's first frame, a frame in play with particles, power-ups and the menu
// open, and the same moment seen from high over the arena's rim, looking out past the
// terrain's edge to the horizon. Faster drawing must not change what a player sees; a small per-pixel tolerance
// allows for the last-bit differences of texture decoding and blending order.
//
// CORVELANE_WRITE_PICTURES=1 writes the pictures drawn into the working folder instead of
// comparing them, for a deliberate change of the picture (copy them into
// tests/shell/pictures/).
#include <gtest/gtest.h>

#include <GL/gl.h>
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "program/view.h"
#include "shell/load_game.h"
#include "shell/local_input.h"
#include "program/settings.h"
#include "sim/sim_state.h"
#include "menu/menu.h"
#include "platform/glcontext.h"
#include "replay/local_source.h"
#include "replay/game_run.h"
#include "shell/draw_frame.h"
#include "shell/local_tick.h"
#include "view/opengl_setup.h"
#include "machine/machine_state.h"
#include "shell/window_procedure.h"
#include "view/world/terrain.h"
#include "view/screen.h"

namespace {
// The game the pictures show.
SimState game;
// The game played here, from this machine's devices.
GameRun session(game);
View view;  // this machine's, of person 0
LocalSource source;

constexpr int kWidth = 1024, kHeight = 768;

// Pixels may differ by this much in each channel...
constexpr int kTolerance = 8;
// ...and this share of them by more, for the edges of shapes that land one pixel over.
constexpr double kOutlierShare = 0.0005;

std::vector<unsigned char> ReadBack() {
    std::vector<unsigned char> rgb(size_t(kWidth) * kHeight * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// Draws one frame of the current state and compares it with the reference of that name.
void CheckFrame(const std::string& name) {
    DrawFrame(game, view);
    const std::vector<unsigned char> drawn = ReadBack();
    SwapBuffers(machine.gameWindow);
    stbi_flip_vertically_on_write(1);
    if (std::getenv("CORVELANE_WRITE_PICTURES")) {
        stbi_write_png((name + ".png").c_str(), kWidth, kHeight, 3, drawn.data(), kWidth * 3);
        GTEST_SKIP() << "wrote " << name << ".png";
    }
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(1);
    unsigned char* reference = stbi_load((std::string(PICTURE_DIR) + "/" + name + ".png").c_str(), &w, &h, &n, 3);
    ASSERT_NE(reference, nullptr) << "no reference picture " << name;
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    size_t outliers = 0;
    int worst = 0;
    for (size_t i = 0; i < drawn.size(); i += 3) {
        int d = 0;
        for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(drawn[i + c] - reference[i + c]));
        worst = std::max(worst, d);
        outliers += d > kTolerance;
    }
    stbi_image_free(reference);
    std::printf("%s: largest difference %d, %zu pixels beyond %d\n", name.c_str(), worst, outliers, kTolerance);
    const size_t allowed = size_t(kOutlierShare * kWidth * kHeight);
    EXPECT_LE(outliers, allowed) << name << ": " << outliers << " pixels differ by more than " << kTolerance
                                 << " (largest difference " << worst << ")";
    if (outliers > allowed) {
        stbi_write_png((name + ".drawn.png").c_str(), kWidth, kHeight, 3, drawn.data(), kWidth * 3);
    }
}

class Picture : public ::testing::Test {
protected:
    // The program's own start-up: window, OpenGL, all loading; no input plug-in, so that
    // nothing but the ticks moves the game.
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        RegisterWindowClass("Corvelane", WindowProcedure);
        machine.gameWindow = CreateGameWindow("Corvelane", "CorvelaneDBG", 0, -10, kWidth, kHeight);
        if (!machine.gameWindow || !InitOpenGL(machine.gameWindow)) return;
        ProbeCapabilities();
        LoadGame();
        // A game of one person by the settings, as the program starts it.
    GameRunStart start;
        start.header.rules = LocalRulesByte();
        std::string error;
        session.Begin(terrain.level, start, error);
        ShowWindow(machine.gameWindow);
        ready = true;
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "needs an X display";
    }
    static inline bool ready = false;
};

// The two states follow each other in one game, in this order.
TEST_F(Picture, CountdownFirstFrameThenPlayWithParticlesPowerUpsAndMenu) {
    LocalTick(session, source, view);
    ASSERT_EQ(game.gameState, Countdown);
    CheckFrame("countdown");

    int ticks = 0;
    while ((game.gameState != Playing || ticks < 700) && ticks < 5000) {
        LocalTick(session, source, view);
        ++ticks;
    }
    ASSERT_EQ(game.gameState, Playing);
    EXPECT_GT(game.particles.particles.size(), 0u);
    EXPECT_GT(game.powerUps.size(), 0u);
    screen.menuOpen = true;
    ShowMenu(1);
    LocalTick(session, source, view);
    ASSERT_NE(screen.currentMenu, nullptr);
    CheckFrame("play_menu");

    CloseMenu();
    Camera& camera = game.players[view.ViewedPerson()].camera;
    camera.eye = Vec3(300.0f, 140.0f, 690.0f);
    camera.target = Vec3(1500.0f, 40.0f, 2600.0f);
    camera.up = Vec3(0.0f, 1.0f, 0.0f);
    CheckFrame("world_edge");
}

}  // namespace
