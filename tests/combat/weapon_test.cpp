#include "sim/combat/weapon.h"

#include <gtest/gtest.h>

#include "sim/combat/aim_point.h"
#include "sim/combat/power_up.h"
#include "sim/combat/projectile.h"
#include "sim/game_state.h"
#include "sim/particle_system.h"
#include "tests/combat/sim_harness.h"
#include "view/screen.h"

namespace {
class WeaponTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        PlaceCrafts(3);
        // The camera looks down -z from the origin, so the aim with a centred cursor is -z.
        sim.players[0].camera.eye = Vec3(0, 0, 0);
        sim.players[0].camera.target = Vec3(0, 0, -10);
        sim.players[0].camera.up = Vec3(0, 1, 0);
    }
    void TearDown() override { ReleaseSimulation(); }

    Projectile& Shot(int i) { return sim.projectiles[std::size_t(i)]; }

    // A shot of the given owner, standing at position and moving by velocity per tick.
    void AddShot(Vec3 position, Vec3 velocity, int owner, int kind = 1) {
        Projectile p;
        p.position = position;
        p.velocity = velocity;
        p.owner = owner;
        p.kind = kind;
        p.damage = 10.0f;
        p.lifetime = 1000.0f;
        p.radius = 3.0f;
        sim.projectiles.push_back(p);
    }
};

TEST_F(WeaponTest, AimPointLiesOnTheFarPlaneUnderTheCursor) {
    Vec3 aim = AimPoint(sim.players[0].camera, screen.cursorX, screen.cursorY);
    EXPECT_NEAR(aim.x, 0.0f, 0.01f);
    EXPECT_NEAR(aim.y, 0.0f, 0.01f);
    EXPECT_NEAR(aim.z, -10000.0f, 1.0f);
    // The cursor point (cx / 290, cy / 390, -1) in eye space, pushed out to the far plane.
    screen.cursorX = 290;
    screen.cursorY = -390;
    aim = AimPoint(sim.players[0].camera, screen.cursorX, screen.cursorY);
    EXPECT_NEAR(aim.x, 10000.0f, 2.0f);
    EXPECT_NEAR(aim.y, -10000.0f, 2.0f);
    EXPECT_NEAR(aim.z, -10000.0f, 2.0f);
    // The view turns with the camera: looking along +x, the centre aims along +x.
    screen.cursorX = screen.cursorY = 0;
    sim.players[0].camera.target = Vec3(10, 0, 0);
    aim = AimPoint(sim.players[0].camera, screen.cursorX, screen.cursorY);
    EXPECT_NEAR(aim.x, 10000.0f, 1.0f);
    EXPECT_NEAR(aim.z, 0.0f, 0.01f);
    // A view with no direction (the eye on its target, or looking along its up) aims at
    // the target rather than at a non-number.
    for (Vec3 target : {Vec3(0, 0, 0), Vec3(0, 10, 0)}) {
        sim.players[0].camera.target = target;
        aim = AimPoint(sim.players[0].camera, 100, 100);
        EXPECT_EQ(aim.x, target.x);
        EXPECT_EQ(aim.y, target.y);
    }
}

TEST_F(WeaponTest, PlasmaPairStartsTenUnitsApartWithOneVelocity) {
    Craft& c = sim.crafts[0];
    c.position = Vec3(0, 100, 0);
    c.velocity = Vec3(0, 0, -0.5f);
    TriggerPrimary(sim, 0, 1);
    ASSERT_EQ(int(sim.projectiles.size()), 2);
    const Projectile& a = Shot(0);
    const Projectile& b = Shot(1);
    EXPECT_NEAR(Length(a.position - b.position), 10.0f, 1e-5f);
    EXPECT_NEAR(Length((a.position + b.position) * 0.5f - c.position), 0.0f, 1e-5f);
    EXPECT_EQ(a.velocity.z, b.velocity.z);
    EXPECT_NEAR(a.velocity.z, -5.0f, 1e-4f);
    EXPECT_EQ(a.kind, 1);
    EXPECT_EQ(a.owner, 0);
    EXPECT_EQ(a.damage, 10.0f);
    EXPECT_EQ(c.primary.ammo, 99);
}

TEST_F(WeaponTest, EightHundredTicksOfChargeFireAChargedPairAndStartAgain) {
    Craft& c = sim.crafts[0];
    for (int i = 0; i < 799; ++i) TriggerPrimary(sim, 0, 0);
    TriggerPrimary(sim, 0, 1);
    EXPECT_EQ(Shot(0).kind, 1);
    TriggerPrimary(sim, 0, 0);  // 800 held in all
    TriggerPrimary(sim, 0, 1);
    EXPECT_EQ(Shot(2).kind, ChargedPlasma);
    EXPECT_EQ(c.primary.chargeCount, 0);
    c.primary.level = 7;
    TriggerPrimary(sim, 0, 1);
    EXPECT_EQ(Shot(4).kind, 0);
}

TEST_F(WeaponTest, BombNeedsARound) {
    Craft& c = sim.crafts[0];
    c.secondary.ammo = 0;
    TriggerSecondary(sim, 0, 1);
    EXPECT_EQ(int(sim.projectiles.size()), 0);
    c.secondary.ammo = 1;
    TriggerSecondary(sim, 0, 1);
    ASSERT_EQ(int(sim.projectiles.size()), 1);
    EXPECT_EQ(c.secondary.ammo, 0);
    EXPECT_EQ(Shot(0).kind, BombKind);
    EXPECT_NEAR(Length(Shot(0).velocity), 2.0f, 1e-5f);
}

TEST_F(WeaponTest, ShotsHitNeitherTheirOwnerNorTheDead) {
    Craft& owner = sim.crafts[0];
    Craft& dead = sim.crafts[1];
    dead.state = Dead;
    AddShot(owner.position, Vec3(), 0);
    AddShot(dead.position, Vec3(), 0);
    ProjectilePass(sim);
    EXPECT_EQ(int(sim.projectiles.size()), 2);
    EXPECT_EQ(owner.health, 100.0f);

    // A live craft in the way takes the damage, credited to the owner, and the shot bursts.
    AddShot(sim.crafts[2].position, Vec3(), 0);
    ProjectilePass(sim);
    EXPECT_EQ(int(sim.projectiles.size()), 2);
    EXPECT_EQ(sim.crafts[2].health, 90.0f);
    EXPECT_EQ(sim.crafts[2].lastAttacker, 0);
    EXPECT_GE(int(sim.particles.particles.size()), 10);
}

TEST_F(WeaponTest, ShotsBeyondTwiceTheRadiusOrOutOfLifetimeLeaveQuietly) {
    AddShot(Vec3(2000.5f, 0, 0), Vec3(1, 0, 0), 0);
    AddShot(Vec3(1999.5f, 0, 0), Vec3(1, 0, 0), 0);
    AddShot(Vec3(0, 500, 0), Vec3(0, 1, 0), 0);
    Shot(2).lifetime = 1.0f;
    ProjectilePass(sim);
    ASSERT_EQ(int(sim.projectiles.size()), 2);
    EXPECT_EQ(Shot(0).position.x, 2000.5f);  // the one inside moved once
    EXPECT_EQ(Shot(1).lifetime, 0.0f);
    const int trails = int(sim.particles.particles.size());
    ProjectilePass(sim);  // the first is now out, the other has run out
    EXPECT_EQ(int(sim.projectiles.size()), 0);
    EXPECT_EQ(int(sim.particles.particles.size()), trails);  // no bursts
}

TEST_F(WeaponTest, PowerUps) {
    Craft& c = sim.crafts[0];
    PowerUp u{Vec3(), 2};
    u.craft = 0;
    ApplyPowerUp(sim, u);
    EXPECT_EQ(u.life, 1000.0f);  // type 2 stays

    c.primary.level = 3;
    u.type = 3;
    ApplyPowerUp(sim, u);
    EXPECT_EQ(c.primary.level, 3);
    EXPECT_EQ(u.life, 0.0f);

    u.type = 5;
    ApplyPowerUp(sim, u);
    EXPECT_EQ(c.secondary.ammo, 5);
    u.type = 6;
    ApplyPowerUp(sim, u);
    EXPECT_EQ(c.secondary.kind, MissileLauncher);
    EXPECT_EQ(c.secondary.ammo, 4);
    ApplyPowerUp(sim, u);
    EXPECT_EQ(c.secondary.ammo, 8);

    c.health = 90.0f;
    u.type = 0;
    ApplyPowerUp(sim, u);
    EXPECT_EQ(c.health, 100.0f);
    c.energy = 10.0f;
    u.type = 1;
    ApplyPowerUp(sim, u);
    EXPECT_EQ(c.energy, 30.0f);

    u.type = 8;
    ApplyPowerUp(sim, u);
    UpdateCraft(sim, 0);
    EXPECT_TRUE(c.IsDead());
    EXPECT_EQ(c.score, -1);
}
}  // namespace
