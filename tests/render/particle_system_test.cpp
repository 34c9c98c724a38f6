/*
 * Tests the particle system by calling Spawn or an Emit method, optionally Update, and then
 * reading the particles vector directly. The checks cover the cap on live particles, the per-tick
 * countdown and removal, trail velocity scaling, and burst spread. Each test gets a new fixture,
 * so each starts with an empty system and a new random source.
 */
#include "sim/particle_system.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sim/sim_random.h"

namespace {
class ParticleTest : public ::testing::Test {
protected:
    const Particle& At(int i) { return system.particles[std::size_t(i)]; }

    ParticleSystem system;
    SimRandom random;
};

// After 1001 spawns the list holds 1001, and a burst then adds nothing, so 1001 is the ceiling.
TEST_F(ParticleTest, AtMost1001Live) {
    for (int i = 0; i < 1000; ++i) system.Spawn(Vec3(), Vec3(), Vec3(), Vec3(1, 1, 0), ParticleP1, 5);
    system.Spawn(Vec3(), Vec3(), Vec3(), Vec3(1, 1, 0), ParticleP1, 5);
    EXPECT_EQ(int(system.particles.size()), 1001);
    system.EmitBurst(random, Vec3());
    EXPECT_EQ(int(system.particles.size()), 1001);
}

TEST_F(ParticleTest, LifeRunsDownThenTheParticleIsRemoved) {
    system.Spawn(Vec3(), Vec3(1, 0, 0), Vec3(), Vec3(4, 2, 0), ParticleP1, 20);
    system.Spawn(Vec3(), Vec3(), Vec3(), Vec3(4, 2, 0), ParticleP1, 40);
    system.Update();
    // One Update takes life 20 to 19, and size.x scales by the remaining fraction: 4 x 19/20 =
    // 3.8.
    EXPECT_EQ(At(0).life / At(0).maxLife, 19.0f / 20.0f);
    EXPECT_EQ(At(0).size.x, 4.0f * 19.0f / 20.0f);
    EXPECT_EQ(At(0).position.x, 1.0f);
    for (int i = 0; i < 19; ++i) system.Update();
    EXPECT_EQ(At(0).life, 0.0f);
    system.Update();
    EXPECT_EQ(At(0).life, -1.0f);
    system.Update();  // removed, and the one behind it still advanced
    ASSERT_EQ(int(system.particles.size()), 1);
    // The second particle started at life 40 and has seen 22 Updates, which leaves 18.
    EXPECT_EQ(At(0).life, 40.0f - 22.0f);
}

TEST_F(ParticleTest, TrailsScaleTheCallersVelocity) {
    Vec3 v(0, 0, 10);
    system.EmitTrail(Vec3(), v);
    // The caller's vector is scaled in place, 10 to 1, and the particle gets the same velocity.
    EXPECT_EQ(v.z, 1.0f);
    EXPECT_EQ(At(0).velocity.z, 1.0f);

    Vec3 fast(0, 0.5f, 0);
    system.EmitSpeedTrail(Vec3(), fast);
    EXPECT_EQ(At(1).size.x, 2.0f);  // 4 x speed
    EXPECT_EQ(At(1).color.y, 0.2f);
    Vec3 still;
    system.EmitSpeedTrail(Vec3(), still);
    EXPECT_EQ(At(2).size.x, 0.0f);
    EXPECT_TRUE(std::isinf(At(2).color.y));
}

TEST_F(ParticleTest, BurstsSpreadTenParticles) {
    system.EmitBurst(random, Vec3(1, 2, 3));
    system.EmitDriftBurst(random, Vec3());
    ASSERT_EQ(int(system.particles.size()), 20);
    for (int i = 0; i < 10; ++i) {
        // The first ten come from EmitBurst and the next ten from EmitDriftBurst, which is why the
        // checks index i and 10 + i.
        EXPECT_NEAR(Length(At(i).velocity), 0.2f, 1e-5f);
        EXPECT_EQ(At(i).life, 100.0f);
        // Drift bursts move at most 4/50 of a spread component per axis.
        EXPECT_LE(std::fabs(At(10 + i).velocity.x), 0.09f);
        EXPECT_EQ(At(10 + i).life, 200.0f);
    }
}
}  // namespace
