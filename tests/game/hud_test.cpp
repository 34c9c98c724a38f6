#include "view/hud.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include "program/view.h"
#include "view/game_assets.h"
#include "shell/local_input.h"
#include "view/radar.h"
#include "sim/sim_state.h"
#include "tests/game/overlay_view.h"
#include "view/screen.h"

namespace {
using overlayview::ColorAt;
using overlayview::Rgb;

class HudTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!overlayview::Begin()) GTEST_SKIP() << "no display";
        // Icons fully transparent so the bars under them show; the crosshair solid white,
        // tinted red by the display.
        assets.healthIconTexture = assets.energyIconTexture = assets.weaponUnderlayTexture = overlayview::Texture(0, 0, 0, 0);
        assets.crosshairTexture = overlayview::Texture(255, 255, 255, 255);
        level.radius = 1000.0f;
        sim.level = &level;
        sim.crafts[0].velocity = Vec3(0.0f, 0.0f, -0.5f);
        sim.crafts[0].health = 100.0f;
        sim.crafts[0].energy = 100.0f;
        screen.cursorX = screen.cursorY = 0;
    }

    Level level;
    SimState sim;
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
        screen.cursorX = c.cx;
        screen.cursorY = c.cy;
        DrawHud(sim, View{});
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
        sim.crafts[0].health = c.value;
        sim.crafts[0].energy = c.value;
        DrawHud(sim, View{});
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

namespace {
// Whether any pixel within two of the point (x, y) of the plane z = -1 passes the test.
template <class Test>
bool Near(float x, float y, Test test) {
    constexpr float Pixel = 2.0f / overlayview::Height;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j)
            if (test(ColorAt(x + i * Pixel, y + j * Pixel))) return true;
    return false;
}
}  // namespace

TEST_F(HudTest, RadarMarksThePlayerCraftAndPowerUpsApartWithTheHeadingUp) {
    assets.radarTexture = overlayview::Texture(0, 0, 90, 255);
    const float half = RadarRange / 2.0f;
    sim.craftCount = 4;
    sim.crafts[0].position = Vec3(100.0f, 50.0f, 100.0f);
    sim.crafts[1] = sim.crafts[0];
    sim.crafts[1].position = Vec3(100.0f, 80.0f, 100.0f - half);  // half the range straight ahead
    sim.crafts[2] = sim.crafts[0];
    sim.crafts[2].position = Vec3(3100.0f, 50.0f, 100.0f);  // far off to the right: on the rim
    sim.crafts[3] = sim.crafts[0];
    sim.crafts[3].position = Vec3(100.0f - half, 50.0f, 100.0f);
    sim.crafts[3].state = Dead;                              // half the range to the left, not shown
    sim.powerUps.push_back(PowerUp{Vec3(100.0f, 0.0f, 100.0f + half), 0});  // behind
    sim.powerUps.push_back(PowerUp{Vec3(-2000.0f, 0.0f, 100.0f), 0});       // beyond the range: not shown
    auto yellow = [](Rgb c) { return c.r > 200 && c.g > 150 && c.b < 60; };
    auto white = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
    auto faint = [](Rgb c) { return c.r > 100 && c.r < 200 && c.g > 100 && c.g < 200; };
    auto background = [](Rgb c) { return c.r < 20 && c.g < 20; };  // the disc, or the black beside it
    auto notBackground = [&](Rgb c) { return !background(c); };

    sim.skirmishRound = true;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawHud(sim, View{});
    EXPECT_TRUE(Near(RadarX, RadarY, yellow)) << "the player in the middle";
    EXPECT_TRUE(Near(RadarX, RadarY + RadarReach / 2, white)) << "craft ahead";
    EXPECT_TRUE(Near(RadarX + RadarReach, RadarY, faint)) << "craft beyond the range, on the rim";
    EXPECT_FALSE(Near(RadarX + RadarReach, RadarY, white)) << "drawn fainter than one within range";
    EXPECT_TRUE(Near(RadarX, RadarY - RadarReach / 2, Red)) << "power-up behind";
    EXPECT_FALSE(Near(RadarX, RadarY - RadarReach / 2, white)) << "a power-up is not a craft";
    EXPECT_FALSE(Near(RadarX - RadarReach / 2, RadarY, notBackground)) << "the dead craft";
    EXPECT_FALSE(Near(RadarX - RadarReach, RadarY, notBackground)) << "power-up beyond the range";

    // Turned to fly towards +x, the craft ahead before is now on the left; the player
    // still points up.
    sim.crafts[0].velocity = Vec3(0.5f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawHud(sim, View{});
    EXPECT_TRUE(Near(RadarX - RadarReach / 2, RadarY, white)) << "ahead before, left now";
    EXPECT_TRUE(Near(RadarX, RadarY, yellow));

    sim.skirmishRound = false;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawHud(sim, View{});
    EXPECT_TRUE(Black(ColorAt(RadarX + RadarReach / 2, RadarY + RadarReach / 2))) << "no radar in Classic";
}
