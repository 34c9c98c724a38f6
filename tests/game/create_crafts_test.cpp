/*
 * Checks that CreateCrafts places ten craft evenly on a circle of radius 100 around the origin at
 * cruise height, each flying inwards at speed 0.5 with full health and energy and the starting
 * weapons, and that it clears whatever the previous round left on a craft. It also checks that the
 * requested count is clamped to the range 0 to 32.
 */
#include "sim/round.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/sim_state.h"

TEST(CreateCrafts, TenOnTheCircleHeadingInwards) {
    SimState sim;
    sim.cruiseHeight = 40.0f;
    // What a round left of a craft goes with it.
    sim.crafts[3].score = 5;
    // Score, attacker and death left on craft 3 must all be reset by CreateCrafts, or they would
    // carry into the new round.
    sim.crafts[3].lastAttacker = 2;
    sim.crafts[3].state = Dead;
    CreateCrafts(sim, 10);
    ASSERT_EQ(sim.craftCount, 10);
    EXPECT_NEAR(sim.crafts[0].position.x, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(sim.crafts[0].position.y, 40.0f);
    EXPECT_FLOAT_EQ(sim.crafts[0].position.z, 100.0f);
    EXPECT_NEAR(sim.crafts[0].velocity.x, 0.0f, 1e-6f);
    EXPECT_LT(sim.crafts[0].velocity.z, 0.0f);  // towards -z
    for (int i = 0; i < 10; ++i) {
        const Craft& c = sim.crafts[i];
        const float angle = std::atan2(c.position.x, c.position.z);
        // This is 2π/10, so craft i sits i·36° round from +z (atan2 of x over z); craft 0 is at
        // (0, 40, 100). std::remainder wraps the difference into [-π, π], so an angle reported as
        // -0.4π still matches 1.6π.
        const float expected = 0.62831855f * i;
        EXPECT_NEAR(std::remainder(angle - expected, 6.2831855f), 0.0f, 1e-5f) << i;
        EXPECT_NEAR(std::hypot(c.position.x, c.position.z), 100.0f, 1e-3f) << i;
        EXPECT_NEAR(Length(c.velocity), 0.5f, 1e-6f) << i;
        EXPECT_EQ(sim.rankTable[i], i);
        EXPECT_EQ(c.primary.ammo, 99);
        EXPECT_EQ(c.primary.kind, PlasmaGun);
        EXPECT_EQ(c.secondary.ammo, 4);
        EXPECT_EQ(c.secondary.kind, BombLauncher);
        EXPECT_EQ(c.health, 100.0f);
        EXPECT_EQ(c.energy, 100.0f);
        EXPECT_EQ(c.radius, 5.0f);
        EXPECT_EQ(c.score, 0);
        EXPECT_EQ(c.lastAttacker, -1);
        EXPECT_EQ(c.state, Flying);
    }
}

TEST(CreateCrafts, CountIsBoundedByTheTable) {
    SimState sim;
    // 40 is clamped to 32 and -3 to 0; 32 stays as it is.
    for (auto [n, expect] : {std::pair{40, 32}, {32, 32}, {-3, 0}}) {
        CreateCrafts(sim, n);
        EXPECT_EQ(sim.craftCount, expect) << n;
    }
}
