// Saving, loading and hashing the simulation's state: what is drawn does not count, held
// weapons of another kind are replaced, and a buffer that is damaged or out of range is
// refused with the state left as it was.
#include "game/sim_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "combat/skirmish_pilot.h"
#include "combat/weapon.h"
#include "game/game_state.h"
#include "game/game_tick.h"
#include "game/player_input.h"
#include "game/round.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
class SimStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        testterrain::BuildHillyLevel(terrain);
        SimStart start;
        start.rules = RoundRules{SkirmishMode, 3};
        StartSimulation(start);
        // Into play, with shots, particles and pilots busy.
        PlayerInput in[MaxPlayers] = {};
        for (int t = 0; t < 400; ++t) {
            in[0].buttons = t % 30 < 20 ? InputFire : 0;
            in[0].cursorX = static_cast<std::int16_t>(t % 200 - 100);
            GameTick(in);
        }
    }
    void TearDown() override { ReleaseSimulation(); }

    static void Run(int ticks) {
        PlayerInput in[MaxPlayers] = {};
        for (int t = 0; t < ticks; ++t) {
            in[0].buttons = t % 7 < 3 ? InputFire | InputBoost : 0;
            GameTick(in);
        }
    }
};

TEST_F(SimStateTest, LoadPutsBackTheStateAndTheTicksThatFollow) {
    ASSERT_GT(ProjectileList.count, 0);
    ASSERT_GT(particleSystem.particles.count, 0);
    std::vector<std::uint8_t> saved;
    SaveState(saved);
    Run(300);
    const std::uint64_t later = StateHash();
    const int particlesLater = particleSystem.particles.count;

    ASSERT_TRUE(LoadState(saved.data(), saved.size()));
    EXPECT_EQ(StateHash(), SavedHash(saved));
    std::vector<std::uint8_t> again;
    SaveState(again);
    EXPECT_EQ(again, saved);
    Run(300);
    EXPECT_EQ(StateHash(), later);
    EXPECT_EQ(particleSystem.particles.count, particlesLater);
}

TEST_F(SimStateTest, HowThingsAreDrawnDoesNotCount) {
    const std::uint64_t headless = StateHash();
    for (Craft& c : crafts) c.texture = 7;
    particleSystem.p1Texture = 3;
    particleSystem.p3Texture = 4;
    EXPECT_EQ(StateHash(), headless);
    // The view each machine chooses is its own, too.
    playerIndex = 1;
    EXPECT_EQ(StateHash(), headless);
    playerIndex = 0;
    for (Craft& c : crafts) c.texture = 0;
    particleSystem.p1Texture = particleSystem.p3Texture = 0;
}

TEST_F(SimStateTest, WeaponsComeBackWithTheirKind) {
    MissileWeapon* missiles = new MissileWeapon;
    missiles->ammo = 6;
    crafts[2].ReplaceWeapon(SecondarySlot, missiles);
    static_cast<PlasmaWeapon*>(crafts[2].primary)->level = 3;
    std::vector<std::uint8_t> saved;
    SaveState(saved);
    crafts[2].ReplaceWeapon(SecondarySlot, new BombWeapon);
    crafts[2].ReplaceWeapon(PrimarySlot, nullptr);

    ASSERT_TRUE(LoadState(saved.data(), saved.size()));
    ASSERT_NE(crafts[2].secondary, nullptr);
    EXPECT_STREQ(crafts[2].secondary->Name(), "Missile");
    EXPECT_EQ(crafts[2].secondary->ammo, 6);
    ASSERT_NE(crafts[2].primary, nullptr);
    EXPECT_EQ(static_cast<PlasmaWeapon*>(crafts[2].primary)->level, 3);
}

// Buffers that must be refused, each made from a good one; the state they are offered to
// stays exactly as it was.
TEST_F(SimStateTest, DamagedOrForeignBuffersAreRefusedAndChangeNothing) {
    std::vector<std::uint8_t> good;
    SaveState(good);
    const std::uint64_t before = StateHash();
    const int particles = particleSystem.particles.count;

    struct Case {
        std::string what;
        std::function<std::vector<std::uint8_t>()> make;
    };
    // A state whose one value is out of range, saved as it is (saving checks nothing).
    const auto savedWith = [&](std::function<void()> spoil) {
        return [&good, spoil] {
            std::vector<std::uint8_t> b;
            const bool loaded = LoadState(good.data(), good.size());
            EXPECT_TRUE(loaded);
            spoil();
            SaveState(b);
            EXPECT_TRUE(LoadState(good.data(), good.size()));
            return b;
        };
    };
    const Case cases[] = {
        {"empty", [] { return std::vector<std::uint8_t>(); }},
        {"header only", [&] { return std::vector<std::uint8_t>(good.begin(), good.begin() + 20); }},
        {"cut short", [&] { return std::vector<std::uint8_t>(good.begin(), good.end() - 1); }},
        {"one byte longer", [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }},
        {"a byte changed", [&] {
             auto b = good;
             b[b.size() / 2] ^= 0x10;
             return b;
         }},
        {"another layout", [&] {
             auto b = good;
             b[4] += 1;
             return b;
         }},
        {"not a state", [&] { return std::vector<std::uint8_t>(good.size(), 0xAB); }},
        {"craft count 33", savedWith([] { craftCount = 33; })},
        {"game state 3", savedWith([] { gameState = static_cast<GameState>(3); })},
        {"stroke count 4", savedWith([] { players[0].gestures.strokeCount = 4; })},
        {"pilot target 40", savedWith([] { skirmishPilots[3].target = 40; })},
        {"no craft in the rank table", savedWith([] { rankTable[5] = nullptr; })},
        {"people 9", savedWith([] { playerCount = 9; })},
        {"particle texture 5", savedWith([] {
             static_cast<Particle*>(particleSystem.particles.Get(0))->texture = static_cast<ParticleTexture>(5);
         })},
        {"34 power-ups", savedWith([] {
             while (powerUps.count < 34) powerUps.Append(new PowerUp(Vec3(), 0));
         })},
        {"more projectiles than may fly", savedWith([] {
             while (ProjectileList.count <= MaxProjectiles) ProjectileList.Append(new Projectile);
         })},
    };
    for (const Case& k : cases) {
        const std::vector<std::uint8_t> bad = k.make();
        EXPECT_FALSE(LoadState(bad.data(), bad.size())) << k.what;
        EXPECT_EQ(StateHash(), before) << k.what;
        EXPECT_EQ(particleSystem.particles.count, particles) << k.what;
    }
    EXPECT_FALSE(LoadState(nullptr, 100));
}
}  // namespace
