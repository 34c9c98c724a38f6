/*
 * Drives whole ticks through PlayTick with a fake input and checks the rules a tick applies. These
 * are the countdown and the start of play, cursor clamping, Escape opening and closing the menu,
 * contact damage between craft, power-up spawning and use, rank order on tied scores, the spawn
 * prompt, the wall turn, the ceiling and the ground. SetUp resets the simulation and TearDown
 * releases it. FakeInput is a member so keys pressed in one tick stay pressed in the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "view/hud.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"
#include "view/screen.h"

namespace {
class GameTickTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSimulation(); }
    void TearDown() override { ReleaseSimulation(); }

    FakeInput input;
};

// The line person 0's screen shows.
std::string Shown() {
    // Scratch buffer for MessageText; 32 characters hold the longest line checked here, "Press
    // fire to spawn". The result becomes a std::string before text goes out of scope.
    char text[32];
    return MessageText(sim.players[0].message, text);
}

TEST_F(GameTickTest, CountdownShowsFourThenFiftyTicksOfEachNumber) {
    PlaceCrafts(10);
    std::string shown;
    int ticks = 0;
    while (sim.gameState == Countdown && ticks < 1000) {
        PlayTick();
        ++ticks;
        // A character is appended only when the leading one changes, so shown ends as the digits
        // in the order they were shown.
        if (shown.empty() || shown.back() != Shown()[0]) shown += Shown()[0];
        const char* expected = ticks == 1 ? "4" : ticks == 51 ? "3" : ticks == 52 ? "2" : ticks == 152 ? "0" : nullptr;
        if (expected) {
            EXPECT_EQ(Shown(), expected) << ticks;
        }
    }
    // The countdown gives way to play during tick 201.
    EXPECT_EQ(ticks, 201);
    EXPECT_EQ(shown, "43210");
    EXPECT_EQ(sim.gameState, Playing);
    // Craft stood still until play began in the last tick.
    EXPECT_NEAR(sim.crafts[0].position.z, 99.5f, 1e-4f);
}

TEST_F(GameTickTest, CursorIsClampedToItsRange) {
    struct Case { int dx, dy, x, y; };
    // Moves add up across cases, and y moves against dy. Case 1: x 0+500 clamps to 384. Case 2: x
    // 384−769 = −385 and y 0−385 both clamp to −384. Case 3: x −384+100 = −284 and y −384+10 =
    // −374. Case 4: the extreme int deltas must still clamp to ±384.
    const Case cases[] = {{500, 0, 384, 0}, {-769, 385, -384, -384}, {100, -10, -284, -374}, {2147483647, -2147483647, 384, 384}};
    for (const Case& k : cases) {
        input.Move(k.dx, k.dy);
        PlayTick();
        EXPECT_EQ(screen.cursorX, k.x);
        EXPECT_EQ(screen.cursorY, k.y);
    }
}

TEST_F(GameTickTest, EscapeActsOnRelease) {
    // Holding the key for two ticks must change nothing; only the release opens the menu, and a
    // second press and release closes it and clears currentMenu.
    input.Press(1);
    PlayTick();
    PlayTick();
    EXPECT_FALSE(screen.menuOpen);
    input.Release(1);
    PlayTick();
    EXPECT_TRUE(screen.menuOpen);
    EXPECT_NE(screen.currentMenu, nullptr);
    input.Press(1);
    PlayTick();
    input.Release(1);
    PlayTick();
    EXPECT_FALSE(screen.menuOpen);
    EXPECT_EQ(screen.currentMenu, nullptr);
}

TEST_F(GameTickTest, TouchingCraftAreEachHurtOnceATick) {
    PlaceCrafts(4);
    sim.gameState = Playing;
    // Three craft overlap at one point, and craft 3 is far away as a control. Each craft loses 1
    // health once. Craft 2 is hurt by craft 0 only, because craft 1 was already recoiling.
    for (int i = 0; i < 3; ++i) sim.crafts[i].position = Vec3(0, 100, 400);
    sim.crafts[3].position = Vec3(0, 100, -400);
    PlayTick();
    EXPECT_EQ(sim.crafts[0].health, 99.0f);
    EXPECT_EQ(sim.crafts[1].health, 99.0f);
    EXPECT_EQ(sim.crafts[2].health, 99.0f);  // hurt by 0 only; 1 was already recoiling
    EXPECT_EQ(sim.crafts[0].lastAttacker, 1);
    EXPECT_EQ(sim.crafts[1].lastAttacker, 0);
    EXPECT_EQ(sim.crafts[2].lastAttacker, 0);
    EXPECT_EQ(sim.crafts[3].health, 100.0f);
}

TEST_F(GameTickTest, NoMoreThan33PowerUps) {
    PlaceCrafts(1);
    sim.gameState = Playing;
    // Far above the field, the craft never picks one up, so 40 ticks of spawning show the cap of
    // 33 and what spawns: only types 0 and 8, within ±700 in x.
    sim.crafts[0].position = Vec3(0, 5000, 0);  // out of the power-ups' reach
    for (int i = 0; i < 40; ++i) PlayTick();
    EXPECT_EQ(int(sim.powerUps.size()), 33);
    for (const PowerUp& u : sim.powerUps) {
        EXPECT_TRUE(u.type == 0 || u.type == 8);
        EXPECT_LE(u.position.x, 700.0f);
        EXPECT_GE(u.position.x, -700.0f);
    }
}

TEST_F(GameTickTest, TouchedPowerUpIsUsedAndRemoved) {
    PlaceCrafts(1);
    sim.gameState = Playing;
    sim.crafts[0].health = 50.0f;
    // The type-0 power-up sits 10 units ahead, inside the craft's reach, so it is used in this
    // tick: health goes from 50 to 70.
    sim.powerUps.push_back(PowerUp{sim.crafts[0].position + Vec3(0, 0, -10), 0});
    PlayTick();
    EXPECT_EQ(sim.crafts[0].health, 70.0f);
    EXPECT_EQ(int(sim.powerUps.size()), 1);  // the new one of this tick
}

TEST_F(GameTickTest, EqualScoresKeepTheirRankOrder) {
    PlaceCrafts(4);
    // Craft 1 and 2 tie on 2 and keep their index order, craft 3 follows on 1 and craft 0 is last
    // with rank 3. The expected scoreLead, −2, equals craft 0's 0 minus the top score of 2.
    const int scores[] = {0, 2, 2, 1};
    for (int i = 0; i < 4; ++i) sim.crafts[i].score = scores[i];
    RankCrafts(sim);
    EXPECT_EQ(sim.rankTable[0], 1);
    EXPECT_EQ(sim.rankTable[1], 2);
    EXPECT_EQ(sim.rankTable[2], 3);
    EXPECT_EQ(sim.rankTable[3], 0);
    EXPECT_EQ(sim.crafts[0].rank, 3);
    EXPECT_EQ(sim.scoreLead, -2);
}

TEST_F(GameTickTest, DeadPlayerIsAskedToSpawnAndCraftTurnAtTheWall) {
    PlaceCrafts(2);
    sim.gameState = Playing;
    sim.crafts[0].state = Dead;
    // Past the wall at x 1001 and flying outwards, craft 1 must start a maneuver instead of flying
    // on.
    sim.crafts[1].position = Vec3(1001, 150, 0);
    sim.crafts[1].velocity = Vec3(0.5f, 0, 0);
    PlayTick();
    EXPECT_EQ(Shown(), "Press fire to spawn");
    EXPECT_EQ(sim.crafts[1].state, Maneuvering);
    EXPECT_EQ(sim.crafts[1].maneuverKind, 1);  // above cruise height: the loop goes down
}
TEST_F(GameTickTest, CeilingLevelsCraftOffAtTheSameSpeed) {
    PlaceCrafts(3);
    sim.gameState = Playing;
    // Climbing at speed 0.5, or (0.3, 0.4), at the ceiling, craft 1 must end at y 200, flying
    // level at (0.5, 0, 0) with up straight, so its speed is unchanged.
    sim.crafts[1].position = Vec3(0, 200, 0);
    sim.crafts[1].velocity = Vec3(0.3f, 0.4f, 0);
    sim.crafts[1].up = Vec3(-0.8f, 0.6f, 0);
    // Straight up there is no level heading; the craft must not become a non-number.
    sim.crafts[2].position = Vec3(300, 200, 0);
    // A straight-up heading has no horizontal part to level onto.
    sim.crafts[2].velocity = Vec3(0, 0.5f, 0);
    sim.crafts[2].up = Vec3(1, 0, 0);
    PlayTick();
    EXPECT_EQ(sim.crafts[1].position.y, 200.0f);
    EXPECT_NEAR(sim.crafts[1].velocity.x, 0.5f, 1e-6f);
    EXPECT_EQ(sim.crafts[1].up.y, 1.0f);
    EXPECT_TRUE(std::isfinite(sim.crafts[2].velocity.x) && std::isfinite(sim.crafts[2].velocity.y));
}
TEST_F(GameTickTest, GroundHurtsCraftAndStopsShots) {
    // Flat ground at height 50 with a spacing of 10. The craft at y 53 is sinking into it and
    // loses 1 health, with itself, craft 0, as the last attacker. The shot at y 52 is stopped and
    // removed. The power-up spawned this tick must sit above the ground, at y 55 or more.
    testterrain::Build(simLevel, 33, 1, 10.0f, 1.0f, [](int, int) { return 50; });
    PlaceCrafts(1);
    sim.gameState = Playing;
    Craft& c = sim.crafts[0];
    c.position = Vec3(12, 53, 7);
    c.velocity = Vec3(0.3f, -0.4f, 0);
    c.up = Vec3(0.8f, 0.6f, 0);
    Projectile shot;
    shot.position = Vec3(-40, 52, 30);
    shot.radius = 3.0f;
    shot.lifetime = 1000.0f;
    sim.projectiles.push_back(shot);
    PlayTick();
    EXPECT_EQ(c.health, 99.0f);
    EXPECT_EQ(c.lastAttacker, 0);
    EXPECT_EQ(int(sim.projectiles.size()), 0);
    ASSERT_EQ(int(sim.powerUps.size()), 1);
    EXPECT_GE(sim.powerUps[0].position.y, 55.0f);
}
}  // namespace
