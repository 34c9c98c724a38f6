/*
 * Tests Craft's speed, energy, damage, scoring and maneuvers as UpdateCraft advances them, along
 * with CraftPilot and the weapon triggers, on the harness's shared game. Each test starts from
 * ResetSimulation with two craft from PlaceCrafts and releases the game afterwards, so a test may
 * change sim freely.
 */
#include "sim/combat/craft.h"

#include <gtest/gtest.h>

#include "sim/combat/weapon.h"
#include "sim/game_state.h"
#include "tests/combat/sim_harness.h"

namespace {
class CraftTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        PlaceCrafts(2);
    }
    void TearDown() override { ReleaseSimulation(); }

    // Craft 0 flying level along +z at the given speed.
    Craft& FlyingLevel(float speed) {
        Craft& c = sim.crafts[0];
        c.position = Vec3(0, 100, 0);
        c.velocity = Vec3(0, 0, speed);
        c.up = Vec3(0, 1, 0);
        return c;
    }
};

TEST_F(CraftTest, CruisePullOnlyBeyondATenthOfCruiseSpeed) {
    struct Case { float speed, after; };
    // Cruise speed is 0.5, and each update closes a twentieth of any gap larger than 0.05. So 1.0
    // drops by 0.5/20 to 0.975 and 0.39 rises by 0.11/20, while 0.55, exactly 0.05 off, stays as
    // it is.
    const Case cases[] = {{0.5f, 0.5f}, {1.0f, 0.975f}, {0.55f, 0.55f}, {0.39f, 0.39f + 0.11f / 20}};
    for (const Case& k : cases) {
        Craft& c = FlyingLevel(k.speed);
        UpdateCraft(sim, 0);
        EXPECT_NEAR(Length(c.velocity), k.after, 1e-6f) << k.speed;
    }
}

TEST_F(CraftTest, BoostNeedsHalfAUnitOfEnergyAndStopsAtSpeedTwo) {
    Craft& c = FlyingLevel(0.5f);
    // Below 0.5 energy Boost does nothing; with exactly 0.5 it spends all of it and adds 0.02 to
    // the speed.
    c.energy = 0.4f;
    c.Boost();
    EXPECT_EQ(c.energy, 0.4f);
    EXPECT_EQ(Length(c.velocity), 0.5f);

    c.energy = 0.5f;
    c.Boost();
    EXPECT_EQ(c.energy, 0.0f);
    EXPECT_NEAR(Length(c.velocity), 0.52f, 1e-6f);

    // At speed 2 the half unit is still spent, but the speed no longer grows.
    c.velocity = Vec3(0, 0, 2.0f);
    c.energy = 50.0f;
    c.Boost();
    EXPECT_EQ(c.energy, 49.5f);
    EXPECT_EQ(Length(c.velocity), 2.0f);

    // Not while maneuvering.
    c.state = Maneuvering;
    c.Boost();
    c.Brake();
    EXPECT_EQ(c.energy, 49.5f);
}

TEST_F(CraftTest, HardTurnTurnsRightForNegativeAngleAndEndsNextUpdate) {
    Craft& c = FlyingLevel(0.5f);
    c.HardTurn(-0.025f);
    EXPECT_EQ(c.state, HardTurning);
    // Right of a craft heading +z with up +y is Cross(velocity, up) = -x.
    EXPECT_LT(c.velocity.x, 0.0f);
    UpdateCraft(sim, 0);
    EXPECT_EQ(c.state, Flying);
}

TEST_F(CraftTest, HealthFifteenSurvivesOneBoltAndDiesOfTheNext) {
    Craft& c = sim.crafts[0];
    Craft& shooter = sim.crafts[1];
    // At health 15 a 10-point hit puts the craft in Dying rather than Recoiling. The next update
    // spins it once and it flies on, and the next hit kills it and credits craft 1.
    c.health = 15.0f;
    c.TakeDamage(10.0f, 1);
    EXPECT_EQ(c.state, Dying);
    UpdateCraft(sim, 0);  // spins once and flies on
    EXPECT_EQ(c.state, Flying);
    EXPECT_NEAR(c.health, 4.99f, 1e-5f);

    c.TakeDamage(10.0f, 1);
    UpdateCraft(sim, 0);
    EXPECT_TRUE(c.IsDead());
    EXPECT_EQ(shooter.score, 1);
}

TEST_F(CraftTest, HealthTenDiesInTheNextUpdateAndCreditsTheShooter) {
    Craft& c = sim.crafts[0];
    c.health = 10.0f;
    // The hit brings health to 0, but UpdateCraft resolves the death and books score, kills and
    // deaths on both sides.
    c.TakeDamage(10.0f, 1);
    EXPECT_EQ(c.health, 0.0f);
    UpdateCraft(sim, 0);
    EXPECT_TRUE(c.IsDead());
    EXPECT_EQ(sim.crafts[1].score, 1);
    EXPECT_EQ(sim.crafts[1].kills, 1);
    EXPECT_EQ(sim.crafts[1].deaths, 0);
    EXPECT_EQ(c.score, 0);
    EXPECT_EQ(c.kills, 0);
    EXPECT_EQ(c.deaths, 1);
    const Vec3 before = c.position;
    UpdateCraft(sim, 0);  // the dead do not move
    EXPECT_EQ(c.position.x, before.x);
}

TEST_F(CraftTest, SelfInflictedDeathCostsAPointAndUnknownAttackerCreditsNobody) {
    Craft& c = sim.crafts[0];
    c.TakeDamage(1000.0f, 0);
    UpdateCraft(sim, 0);
    EXPECT_TRUE(c.IsDead());
    EXPECT_EQ(c.score, -1);
    // A death of its own making counts as a death, never as a kill.
    EXPECT_EQ(c.kills, 0);
    EXPECT_EQ(c.deaths, 1);

    Craft& other = sim.crafts[1];
    other.TakeDamage(1000.0f, -1);
    UpdateCraft(sim, 1);
    EXPECT_TRUE(other.IsDead());
    EXPECT_EQ(other.deaths, 1);
    for (const Craft& k : sim.crafts) EXPECT_EQ(k.kills, 0);
}

TEST_F(CraftTest, SecondHitDuringRecoilIsIgnored) {
    Craft& c = sim.crafts[0];
    // The first hit starts a 20-tick recoil. During it another hit changes neither health nor
    // lastAttacker, and twenty updates bring the craft back to Flying.
    c.TakeDamage(10.0f, 1);
    EXPECT_EQ(c.state, Recoiling);
    EXPECT_EQ(c.recoilTimer, 20.0f);
    c.TakeDamage(20.0f, 0);
    EXPECT_EQ(c.health, 90.0f);
    EXPECT_EQ(c.lastAttacker, 1);
    for (int i = 0; i < 20; ++i) UpdateCraft(sim, 0);
    EXPECT_EQ(c.state, Flying);
}

TEST_F(CraftTest, HalfLoopEndsReversedAndUpsideDownAtCruiseSpeed) {
    Craft& c = FlyingLevel(0.5f);
    c.Maneuver(0);
    // steps counts the Maneuver call as step 1, so 91 means 90 updates.
    int steps = 1;
    while (c.state == Maneuvering && steps < 1000) {
        UpdateCraft(sim, 0);
        ++steps;
    }
    EXPECT_EQ(steps, 91);
    EXPECT_NEAR(Length(c.velocity), 0.5f, 1e-5f);
    const Vec3 dir = Normalized(c.velocity);
    EXPECT_NEAR(dir.z, -1.0f, 1e-4f);
    EXPECT_NEAR(c.up.y, -1.0f, 1e-3f);
}

TEST_F(CraftTest, ManeuversRunTheirStepCounts) {
    struct Case { int kind, steps; };
    // Counted as in the half loop, kinds 1 to 4 take 90, 72, 72 and 180 updates.
    for (const Case& k : {Case{1, 91}, Case{2, 73}, Case{3, 73}, Case{4, 181}}) {
        Craft& c = FlyingLevel(0.5f);
        c.Maneuver(k.kind);
        int steps = 1;
        while (c.state == Maneuvering && steps < 1000) {
            UpdateCraft(sim, 0);
            ++steps;
        }
        EXPECT_EQ(steps, k.steps) << k.kind;
    }
    // An unknown maneuver never starts (it would never end).
    Craft& c = FlyingLevel(0.5f);
    c.Maneuver(7);
    EXPECT_EQ(c.state, Flying);
}

TEST_F(CraftTest, SpawnRestoresHealthEnergyAndCruiseSpeed) {
    Craft& c = sim.crafts[0];
    c.TakeDamage(1000.0f, 0);
    UpdateCraft(sim, 0);
    // The velocity comes out as 0.5 along z even though 7 was given, and the score of -1 from the
    // self-inflicted death survives the respawn.
    SpawnCraft(sim, 0, Vec3(1, 2, 3), Vec3(0, 0, 7));
    EXPECT_EQ(c.state, Flying);
    EXPECT_EQ(c.health, 100.0f);
    EXPECT_EQ(c.energy, 100.0f);
    EXPECT_EQ(c.velocity.z, 0.5f);
    EXPECT_EQ(c.score, -1);
}

TEST_F(CraftTest, PilotRespawnsItsCraftAndSteersTowardsTheGoal) {
    CraftPilot p;
    p.Bind(1);
    // With craft 1 alive, Step returns 0. Bound to the dead craft 0, Step respawns it at height 30
    // and returns 1. Craft 1 then lies at +x and above, so one step gives positive x and y
    // velocity.
    EXPECT_EQ(p.Step(sim), 0);
    Craft& c = FlyingLevel(0.5f);
    p.Bind(0);
    sim.crafts[1].position = Vec3(50, 120, 100);  // to the left of and above a craft heading +z
    p.SetGoal(1);
    c.TakeDamage(1000.0f, 0);
    UpdateCraft(sim, 0);
    EXPECT_EQ(p.Step(sim), 1);
    EXPECT_EQ(c.state, Flying);
    EXPECT_EQ(c.position.y, 30.0f);
    c.position = Vec3(0, 100, 0);
    c.velocity = Vec3(0, 0, 0.5f);
    c.up = Vec3(0, 1, 0);
    p.Step(sim);
    EXPECT_GT(c.velocity.x, 0.0f);
    EXPECT_GT(c.velocity.y, 0.0f);
}

TEST_F(CraftTest, TriggersFireOnlyForLiveCraft) {
    Craft& c = sim.crafts[0];
    // A live craft's trigger adds a charge; after death neither trigger changes the charge count
    // or the bomb ammo.
    TriggerPrimary(sim, 0, 0);
    EXPECT_EQ(c.primary.chargeCount, 1);
    c.TakeDamage(1000.0f, 0);
    UpdateCraft(sim, 0);
    TriggerPrimary(sim, 0, 0);
    TriggerSecondary(sim, 0, 1);
    EXPECT_EQ(c.primary.chargeCount, 1);
    EXPECT_EQ(c.secondary.ammo, 4);
}
}  // namespace
