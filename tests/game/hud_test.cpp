#include "game/hud.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include "game/game_assets.h"
#include "game/game_state.h"
#include "terrain/terrain.h"
#include "tests/game/overlay_view.h"

namespace {
using overlayview::ColorAt;
using overlayview::Rgb;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!overlayview::Begin()) GTEST_SKIP() << "no display";
        // Icons fully transparent so the bars under them show; the crosshair solid white,
        // tinted red by the display.
        healthIconTexture = energyIconTexture = weaponUnderlayTexture = overlayview::Texture(0, 0, 0, 0);
        crosshairTexture = overlayview::Texture(255, 255, 255, 255);
        crafts[0] = Craft{};
        crafts[0].velocity = Vec3(0.0f, 0.0f, -0.5f);
        crafts[0].health = 100.0f;
        crafts[0].energy = 100.0f;
        terrain.radius = 1000.0f;
        message.life = 0.0f;
        cursorX = cursorY = 0;
    }
};

bool Red(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
bool Black(Rgb c) { return c.r < 20 && c.g < 20 && c.b < 20; }
}  // namespace

TEST_F(HudTest, CrosshairStandsUnderTheCursor) {
    struct Case { int cx, cy; float x, y; bool red; } cases[] = {
        {0, 0, 0.0f, 0.0f, true},
        {0, 0, 0.04f, -0.04f, true},
        {0, 0, 0.07f, 0.0f, false},
        {0, 0, 0.0f, 0.07f, false},
        {290, -195, 1.0f, -0.5f, true},
        {290, -195, 0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        cursorX = c.cx;
        cursorY = c.cy;
        DrawHud();
        EXPECT_EQ(Red(ColorAt(c.x, c.y)), c.red) << c.cx << "," << c.cy << " at " << c.x << "," << c.y;
    }
}

TEST_F(HudTest, BarLengthsFollowHealthAndEnergy) {
    // The health bar starts at x -1.05 (y -0.65..-0.59), the energy bar at -0.95 (y -0.85..-0.79);
    // each is 0.5 long when full.
    struct Case { float value; float inside; float outside; } cases[] = {
        {100.0f, 0.45f, 0.55f},
        {50.0f, 0.2f, 0.3f},
        {0.0f, -1.0f, 0.02f},  // empty: nothing drawn, not even from a non-number colour
    };
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        crafts[0].health = c.value;
        crafts[0].energy = c.value;
        DrawHud();
        if (c.inside >= 0.0f) {
            Rgb health = ColorAt(-1.05f + c.inside, -0.62f);
            EXPECT_GT(health.r, 200) << c.value;
            EXPECT_LT(health.b, 60) << c.value;
            Rgb energy = ColorAt(-0.95f + c.inside, -0.82f);
            EXPECT_GT(energy.b, 120) << c.value;
            EXPECT_LT(energy.r, 60) << c.value;
        }
        EXPECT_TRUE(Black(ColorAt(-1.05f + c.outside, -0.62f))) << c.value;
        EXPECT_TRUE(Black(ColorAt(-0.95f + c.outside, -0.82f))) << c.value;
    }
}
