#include "shell/local_tick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/game_state.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
class GameTickTest : public ::testing::Test {
protected:
    void SetUp() override { ResetSimulation(); }
    void TearDown() override { ReleaseSimulation(); }

    FakeInput input;
};

TEST_F(GameTickTest, CountdownShowsFourThenFiftyTicksOfEachNumber) {
    PlaceCrafts(10);
    std::string shown;
    int ticks = 0;
    while (gameState == Countdown && ticks < 1000) {
        LocalTick();
        ++ticks;
        if (shown.empty() || shown.back() != players[0].message.text[0]) shown += players[0].message.text[0];
        const char* expected = ticks == 1 ? "4" : ticks == 51 ? "3" : ticks == 52 ? "2" : ticks == 152 ? "0" : nullptr;
        if (expected) {
            EXPECT_STREQ(players[0].message.text, expected) << ticks;
        }
    }
    EXPECT_EQ(ticks, 201);
    EXPECT_EQ(shown, "43210");
    EXPECT_EQ(gameState, Playing);
    // Craft stood still until play began in the last tick.
    EXPECT_NEAR(crafts[0].position.z, 99.5f, 1e-4f);
}

TEST_F(GameTickTest, CursorIsClampedToItsRange) {
    struct Case { int dx, dy, x, y; };
    const Case cases[] = {{500, 0, 384, 0}, {-769, 385, -384, -384}, {100, -10, -284, -374}, {2147483647, -2147483647, 384, 384}};
    for (const Case& k : cases) {
        input.Move(k.dx, k.dy);
        LocalTick();
        EXPECT_EQ(cursorX, k.x);
        EXPECT_EQ(cursorY, k.y);
    }
}

TEST_F(GameTickTest, EscapeActsOnRelease) {
    input.Press(1);
    LocalTick();
    LocalTick();
    EXPECT_FALSE(menuOpen);
    input.Release(1);
    LocalTick();
    EXPECT_TRUE(menuOpen);
    EXPECT_NE(currentMenu, nullptr);
    input.Press(1);
    LocalTick();
    input.Release(1);
    LocalTick();
    EXPECT_FALSE(menuOpen);
    EXPECT_EQ(currentMenu, nullptr);
}

TEST_F(GameTickTest, TouchingCraftAreEachHurtOnceATick) {
    PlaceCrafts(4);
    gameState = Playing;
    for (int i = 0; i < 3; ++i) crafts[i].position = Vec3(0, 100, 400);
    crafts[3].position = Vec3(0, 100, -400);
    LocalTick();
    EXPECT_EQ(crafts[0].health, 99.0f);
    EXPECT_EQ(crafts[1].health, 99.0f);
    EXPECT_EQ(crafts[2].health, 99.0f);  // hurt by 0 only; 1 was already recoiling
    EXPECT_EQ(crafts[0].lastAttacker, &crafts[1]);
    EXPECT_EQ(crafts[1].lastAttacker, &crafts[0]);
    EXPECT_EQ(crafts[2].lastAttacker, &crafts[0]);
    EXPECT_EQ(crafts[3].health, 100.0f);
}

TEST_F(GameTickTest, NoMoreThan33PowerUps) {
    PlaceCrafts(1);
    gameState = Playing;
    crafts[0].position = Vec3(0, 5000, 0);  // out of the power-ups' reach
    for (int i = 0; i < 40; ++i) LocalTick();
    EXPECT_EQ(powerUps.count, 33);
    for (int i = 0; i < powerUps.count; ++i) {
        const PowerUp* u = static_cast<const PowerUp*>(powerUps.Get(i));
        EXPECT_TRUE(u->type == 0 || u->type == 8);
        EXPECT_LE(u->position.x, 700.0f);
        EXPECT_GE(u->position.x, -700.0f);
    }
}

TEST_F(GameTickTest, TouchedPowerUpIsUsedAndRemoved) {
    PlaceCrafts(1);
    gameState = Playing;
    crafts[0].health = 50.0f;
    powerUps.Append(new PowerUp(crafts[0].position + Vec3(0, 0, -10), 0));
    LocalTick();
    EXPECT_EQ(crafts[0].health, 70.0f);
    EXPECT_EQ(powerUps.count, 1);  // the new one of this tick
}

TEST_F(GameTickTest, EqualScoresKeepTheirRankOrder) {
    PlaceCrafts(4);
    const int scores[] = {0, 2, 2, 1};
    for (int i = 0; i < 4; ++i) crafts[i].score = scores[i];
    RankCrafts();
    EXPECT_EQ(rankTable[0], &crafts[1]);
    EXPECT_EQ(rankTable[1], &crafts[2]);
    EXPECT_EQ(rankTable[2], &crafts[3]);
    EXPECT_EQ(rankTable[3], &crafts[0]);
    EXPECT_EQ(crafts[0].rank, 3);
    EXPECT_EQ(scoreLead, -2);
}

TEST_F(GameTickTest, DeadPlayerIsAskedToSpawnAndCraftTurnAtTheWall) {
    PlaceCrafts(2);
    gameState = Playing;
    crafts[0].state = Dead;
    crafts[1].position = Vec3(1001, 150, 0);
    crafts[1].velocity = Vec3(0.5f, 0, 0);
    LocalTick();
    EXPECT_STREQ(players[0].message.text, "Press fire to spawn");
    EXPECT_EQ(crafts[1].state, Maneuvering);
    EXPECT_EQ(crafts[1].maneuverKind, 1);  // above cruise height: the loop goes down
}
TEST_F(GameTickTest, CeilingLevelsCraftOffAtTheSameSpeed) {
    PlaceCrafts(3);
    gameState = Playing;
    crafts[1].position = Vec3(0, 200, 0);
    crafts[1].velocity = Vec3(0.3f, 0.4f, 0);
    crafts[1].up = Vec3(-0.8f, 0.6f, 0);
    // Straight up there is no level heading; the craft must not become a non-number.
    crafts[2].position = Vec3(300, 200, 0);
    crafts[2].velocity = Vec3(0, 0.5f, 0);
    crafts[2].up = Vec3(1, 0, 0);
    LocalTick();
    EXPECT_EQ(crafts[1].position.y, 200.0f);
    EXPECT_NEAR(crafts[1].velocity.x, 0.5f, 1e-6f);
    EXPECT_EQ(crafts[1].up.y, 1.0f);
    EXPECT_TRUE(std::isfinite(crafts[2].velocity.x) && std::isfinite(crafts[2].velocity.y));
}
TEST_F(GameTickTest, GroundHurtsCraftAndStopsShots) {
    testterrain::Build(terrain, 33, 1, 10.0f, 1.0f, [](int, int) { return 50; });
    PlaceCrafts(1);
    gameState = Playing;
    Craft& c = crafts[0];
    c.position = Vec3(12, 53, 7);
    c.velocity = Vec3(0.3f, -0.4f, 0);
    c.up = Vec3(0.8f, 0.6f, 0);
    Projectile* shot = new Projectile;
    shot->position = Vec3(-40, 52, 30);
    shot->radius = 3.0f;
    shot->lifetime = 1000.0f;
    ProjectileList.Append(shot);
    LocalTick();
    EXPECT_EQ(c.health, 99.0f);
    EXPECT_EQ(c.lastAttacker, &c);
    EXPECT_EQ(ProjectileList.count, 0);
    ASSERT_EQ(powerUps.count, 1);
    EXPECT_GE(static_cast<const PowerUp*>(powerUps.Get(0))->position.y, 55.0f);
}
}  // namespace
