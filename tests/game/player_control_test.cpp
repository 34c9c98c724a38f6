#include "game/player_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/weapon.h"
#include "game/game_state.h"
#include "tests/combat/sim_harness.h"

namespace {
constexpr int GestureButton = 260;

class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        PlaceCrafts(2);
    }
    void TearDown() override { ReleaseSimulation(); }

    // Draws the strokes with the gesture button held, one poll each, then lets go.
    void Gesture(const std::vector<std::pair<int, int>>& moves) {
        input.Press(GestureButton);
        for (auto [dx, dy] : moves) {
            input.Move(dx, dy);
            PlayerControl();
        }
        input.Release(GestureButton);
        input.Move(0, 0);
        PlayerControl();
    }

    FakeInput input;
};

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
        crafts[0].state = Flying;
        crafts[0].maneuverKind = 0;
        Gesture(k.moves);
        EXPECT_EQ(crafts[0].state, k.state) << k.moves.size();
        EXPECT_EQ(crafts[0].maneuverKind, k.kind) << k.moves.size();
        EXPECT_EQ(gestures.strokeCount, 0);
    }
}

TEST_F(PlayerControlTest, RepeatedStrokesMergeAndAFourthWraps) {
    input.Press(GestureButton);
    for (auto [dx, dy] : {std::pair{5, 0}, {6, 1}, {0, -5}, {-5, 0}}) {
        input.Move(dx, dy);
        PlayerControl();
    }
    EXPECT_EQ(gestures.strokeCount, 3);
    input.Move(0, 5);  // the fourth distinct stroke
    PlayerControl();
    EXPECT_EQ(gestures.strokeCount, 0);
    EXPECT_EQ(gestures.lastStroke, StrokeDown);
    input.Move(0, 7);  // equal to the last: ignored
    PlayerControl();
    EXPECT_EQ(gestures.strokeCount, 0);
    input.Release(GestureButton);
    PlayerControl();
    EXPECT_EQ(crafts[0].state, Flying);
    EXPECT_EQ(gestures.lastStroke, StrokeDown);
}

TEST_F(PlayerControlTest, TriggersFireOnReleaseAndFireRespawns) {
    Craft& player = crafts[0];
    player.state = Dead;
    input.Press(259);
    PlayerControl();
    EXPECT_EQ(player.state, Flying);
    EXPECT_EQ(static_cast<PlasmaWeapon*>(player.primary)->chargeCount, 1);
    EXPECT_EQ(ProjectileList.count, 0);
    input.Release(259);
    PlayerControl();
    EXPECT_EQ(ProjectileList.count, 2);

    input.Press(57);
    PlayerControl();
    EXPECT_EQ(ProjectileList.count, 2);
    input.Release(57);
    PlayerControl();
    EXPECT_EQ(ProjectileList.count, 3);
    EXPECT_EQ(player.secondary->ammo, 3);
}

TEST_F(PlayerControlTest, BoostBrakeAndCursorSteering) {
    Craft& player = crafts[0];
    input.Press(17);
    input.Press(31);
    PlayerControl();
    EXPECT_EQ(player.energy, 99.0f);  // both, each 0.5
    input.Release(17);
    input.Release(31);
    cursorX = 384;
    const Vec3 before = Normalized(player.velocity);
    PlayerControl();
    EXPECT_NEAR(AngleBetween(before, player.velocity), 384.0f / 21000.0f, 1e-4f);
}
}  // namespace
