#include "sim/player_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "sim/combat/weapon.h"
#include "sim/game_state.h"
#include "sim/game_tick.h"
#include "sim/player_input.h"
#include "tests/combat/sim_harness.h"

namespace {
PlayerInput Buttons(std::uint8_t buttons, std::uint8_t stroke = NoStroke) {
    PlayerInput in;
    in.buttons = buttons;
    in.stroke = stroke;
    return in;
}

class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        PlaceCrafts(2);
    }
    void TearDown() override { ReleaseSimulation(); }

    // Draws the strokes of the moves with the gesture button held, one tick each, then
    // lets go.
    static void Gesture(const std::vector<std::pair<int, int>>& moves) {
        for (auto [dx, dy] : moves) PlayerControl(sim, 0, Buttons(InputGesture, StrokeOf(dx, dy)));
        PlayerControl(sim, 0, Buttons(0));
    }
};

TEST_F(PlayerControlTest, StrokesFollowTheLargerMotion) {
    struct Case { int dx, dy; Stroke stroke; };
    const Case cases[] = {{5, 1, StrokeRight}, {-5, 4, StrokeLeft}, {0, -5, StrokeUp}, {3, 3, StrokeDown},
                          {0, 0, NoStroke},    {-2147483647 - 1, 0, StrokeLeft}};
    for (const Case& k : cases) EXPECT_EQ(StrokeOf(k.dx, k.dy), k.stroke) << k.dx << "," << k.dy;
}

TEST_F(PlayerControlTest, GesturesStartTheirManeuvers) {
    struct Case { std::vector<std::pair<int, int>> moves; int state, kind; };
    const Case cases[] = {
        {{{0, 5}}, Maneuvering, 4},           // down matches both down patterns: the first wins
        {{{5, 1}}, Maneuvering, 3},           // right
        {{{-5, 1}}, Maneuvering, 2},          // left
        {{{0, 5}, {-5, 0}}, Maneuvering, 4},  // down, left
        {{{0, 5}, {5, 0}}, Maneuvering, 0},   // down, right at cruise height: loop up
        {{{5, 0}, {0, -5}}, Flying, 0},       // right, up: nothing
    };
    for (const Case& k : cases) {
        sim.crafts[0].state = Flying;
        sim.crafts[0].maneuverKind = 0;
        Gesture(k.moves);
        EXPECT_EQ(sim.crafts[0].state, k.state) << k.moves.size();
        EXPECT_EQ(sim.crafts[0].maneuverKind, k.kind) << k.moves.size();
        EXPECT_EQ(sim.players[0].gestures.strokeCount, 0);
    }
}

TEST_F(PlayerControlTest, RepeatedStrokesMergeAndAFourthWraps) {
    const GestureRecorder& gestures = sim.players[0].gestures;
    for (auto [dx, dy] : {std::pair{5, 0}, {6, 1}, {0, -5}, {-5, 0}}) PlayerControl(sim, 0, Buttons(InputGesture, StrokeOf(dx, dy)));
    EXPECT_EQ(gestures.strokeCount, 3);
    PlayerControl(sim, 0, Buttons(InputGesture, StrokeDown));  // the fourth distinct stroke
    EXPECT_EQ(gestures.strokeCount, 0);
    EXPECT_EQ(gestures.lastStroke, StrokeDown);
    PlayerControl(sim, 0, Buttons(InputGesture, StrokeDown));  // equal to the last: ignored
    EXPECT_EQ(gestures.strokeCount, 0);
    // A stroke code no motion gives, from a damaged or foreign record, is no stroke.
    PlayerControl(sim, 0, Buttons(InputGesture, 200));
    EXPECT_EQ(gestures.strokeCount, 0);
    PlayerControl(sim, 0, Buttons(0));
    EXPECT_EQ(sim.crafts[0].state, Flying);
    EXPECT_EQ(gestures.lastStroke, StrokeDown);
}

TEST_F(PlayerControlTest, TriggersFireOnReleaseAndFireRespawns) {
    Craft& player = sim.crafts[0];
    player.state = Dead;
    PlayerControl(sim, 0, Buttons(InputFire));
    EXPECT_EQ(player.state, Flying);
    EXPECT_EQ(player.primary.chargeCount, 1);
    EXPECT_EQ(int(sim.projectiles.size()), 0);
    PlayerControl(sim, 0, Buttons(0));
    EXPECT_EQ(int(sim.projectiles.size()), 2);

    PlayerControl(sim, 0, Buttons(InputAltFire));
    EXPECT_EQ(int(sim.projectiles.size()), 2);
    PlayerControl(sim, 0, Buttons(0));
    EXPECT_EQ(int(sim.projectiles.size()), 3);
    EXPECT_EQ(player.secondary.ammo, 3);
}

TEST_F(PlayerControlTest, BoostBrakeAndCursorSteering) {
    Craft& player = sim.crafts[0];
    PlayerControl(sim, 0, Buttons(InputBoost | InputBrake));
    EXPECT_EQ(player.energy, 99.0f);  // both, each 0.5
    sim.players[0].cursorX = 384;
    const Vec3 before = Normalized(player.velocity);
    PlayerControl(sim, 0, Buttons(0));
    EXPECT_NEAR(AngleBetween(before, player.velocity), 384.0f / 21000.0f, 1e-4f);
}

// Through the tick: an open menu skips the person's controls, so a trigger held as it
// opens stays held and fires only once the menu has closed and the trigger is let go;
// a second person flies the second craft with their own record.
TEST_F(PlayerControlTest, MenuSkipsControlsAndEachPersonFliesTheirOwnCraft) {
    sim.gameState = Playing;
    sim.playerCount = 2;
    PlayerInput in[MaxPlayers] = {Buttons(InputFire), Buttons(InputBoost)};
    GameTick(sim, in);
    EXPECT_TRUE(sim.players[0].primaryDown);
    EXPECT_EQ(sim.crafts[1].energy, 99.55f);  // boosted, then 0.05 back
    in[0] = Buttons(InputMenuOpen);
    in[1] = Buttons(0);
    for (int t = 0; t < 5; ++t) GameTick(sim, in);
    EXPECT_TRUE(sim.players[0].primaryDown);
    EXPECT_EQ(int(sim.projectiles.size()), 0);
    in[0] = Buttons(0);
    GameTick(sim, in);
    EXPECT_FALSE(sim.players[0].primaryDown);
    EXPECT_EQ(int(sim.projectiles.size()), 2);
    EXPECT_EQ(sim.projectiles[0].owner, 0);
}
}  // namespace
