// Saving, loading and hashing the simulation's state: what is drawn does not count, held
// weapons of another kind are replaced, and a buffer that is damaged or out of range is
// refused with the state left as it was.
#include "sim/sim_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "program/view.h"
#include "view/game_assets.h"
#include "sim/game_tick.h"
#include "sim/player_input.h"
#include "sim/round.h"
#include "view/world/particle_draw.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
// Each test starts from a Skirmish round on the hilly test level that has run 400 ticks. The state
// lives in the harness's global sim and simLevel.
class SimStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        testterrain::BuildHillyLevel(simLevel);
        SimStart start;
        start.rules = RoundRules{SkirmishMode, 3};
        StartSimulation(sim, simLevel, start);
        // Into play, with shots, particles and pilots busy.
        PlayerInput in[MaxPlayers] = {};
        // Fires 20 ticks out of every 30 while the cursor sweeps from -100 to 99, so shots and
        // particles are in play when a test begins.
        for (int t = 0; t < 400; ++t) {
            in[0].buttons = t % 30 < 20 ? InputFire : 0;
            in[0].cursorX = static_cast<std::int16_t>(t % 200 - 100);
            GameTick(sim, in);
        }
    }
    void TearDown() override { ReleaseSimulation(); }

    // The inputs depend only on the tick count, so two runs of the same length from the same state
    // get the same inputs. Fire and boost are held 3 ticks out of every 7.
    static void Run(int ticks) {
        PlayerInput in[MaxPlayers] = {};
        for (int t = 0; t < ticks; ++t) {
            in[0].buttons = t % 7 < 3 ? InputFire | InputBoost : 0;
            GameTick(sim, in);
        }
    }
};

TEST_F(SimStateTest, LoadPutsBackTheStateAndTheTicksThatFollow) {
    ASSERT_GT(int(sim.projectiles.size()), 0);
    ASSERT_GT(int(sim.particles.particles.size()), 0);
    std::vector<std::uint8_t> saved;
    SaveState(sim, saved);
    Run(300);
    // The hash and particle count after 300 ticks from the saved point become the reference for
    // the replay after loading.
    const std::uint64_t later = StateHash(sim);
    const int particlesLater = int(sim.particles.particles.size());

    ASSERT_TRUE(LoadState(sim, saved.data(), saved.size()));
    // The loaded state's hash must match the hash that SavedHash reads from the buffer.
    EXPECT_EQ(StateHash(sim), SavedHash(saved));
    std::vector<std::uint8_t> again;
    SaveState(sim, again);
    // Saving again straight after loading must give the very same bytes.
    EXPECT_EQ(again, saved);
    Run(300);
    EXPECT_EQ(StateHash(sim), later);
    // The particle count is checked as well as the hash.
    EXPECT_EQ(int(sim.particles.particles.size()), particlesLater);
}

TEST_F(SimStateTest, HowThingsAreDrawnDoesNotCount) {
    const std::uint64_t headless = StateHash(sim);
    // Only draw data in the global assets changes; the simulation state is untouched, so the hash
    // must not move.
    for (Look& look : assets.craftLooks) look.texture = 7;
    assets.particleTextures[ParticleP1] = 3;
    assets.particleTextures[ParticleP3] = 4;
    EXPECT_EQ(StateHash(sim), headless);
    // Puts the textures back to 0, since assets is shared with later tests.
    for (Look& look : assets.craftLooks) look.texture = 0;
    assets.particleTextures[ParticleP1] = assets.particleTextures[ParticleP3] = 0;
}

TEST_F(SimStateTest, WeaponsComeBackWithTheirKind) {
    sim.crafts[2].secondary = Weapon::Missiles(6);
    sim.crafts[2].primary.level = 3;
    std::vector<std::uint8_t> saved;
    SaveState(sim, saved);
    // Both weapons are swapped for other kinds, so loading must rebuild each weapon with its saved
    // kind, not just refill the current one.
    sim.crafts[2].secondary = Weapon::Bombs(1);
    sim.crafts[2].primary = Weapon{};

    ASSERT_TRUE(LoadState(sim, saved.data(), saved.size()));
    EXPECT_EQ(sim.crafts[2].secondary.kind, MissileLauncher);
    EXPECT_EQ(sim.crafts[2].secondary.ammo, 6);
    EXPECT_EQ(sim.crafts[2].primary.kind, PlasmaGun);
    EXPECT_EQ(sim.crafts[2].primary.level, 3);
}

// Buffers that must be refused, each made from a good one; the state they are offered to
// stays exactly as it was.
TEST_F(SimStateTest, DamagedOrForeignBuffersAreRefusedAndChangeNothing) {
    std::vector<std::uint8_t> good;
    SaveState(sim, good);
    const std::uint64_t before = StateHash(sim);
    // Every refused buffer is checked against these two values.
    const int particles = int(sim.particles.particles.size());

    struct Case {
        std::string what;
        std::function<std::vector<std::uint8_t>()> make;
    };
    // A state whose one value is out of range, saved as it is (saving checks nothing).
    const auto savedWith = [&](std::function<void()> spoil) {
        return [&good, spoil] {
            std::vector<std::uint8_t> b;
            // The result is kept and checked with EXPECT, because gtest's ASSERT macros cannot be
            // used in a lambda that returns a vector.
            const bool loaded = LoadState(sim, good.data(), good.size());
            EXPECT_TRUE(loaded);
            spoil();
            SaveState(sim, b);
            EXPECT_TRUE(LoadState(sim, good.data(), good.size()));
            return b;
        };
    };
    // The cut cases cover an empty buffer, the first 20 bytes only, one byte short and one byte
    // extra. The changed-byte cases flip bit 0x10 in the middle or add one to byte 4. The
    // remaining cases are saved states that each carry one field out of range.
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
        {"craft count 33", savedWith([] { sim.craftCount = 33; })},
        {"game state 3", savedWith([] { sim.gameState = static_cast<GameState>(3); })},
        {"stroke count 4", savedWith([] { sim.players[0].gestures.strokeCount = 4; })},
        {"pilot target 40", savedWith([] { sim.skirmishPilots[3].target = 40; })},
        {"no craft in the rank table", savedWith([] { sim.rankTable[5] = -1; })},
        {"weapon kind 4", savedWith([] { sim.crafts[1].primary.kind = static_cast<WeaponKind>(4); })},
        {"people 9", savedWith([] { sim.playerCount = 9; })},
        {"particle texture 5", savedWith([] {
             sim.particles.particles[0].texture = static_cast<ParticleTexture>(5);
         })},
        {"34 power-ups", savedWith([] {
             sim.powerUps.resize(34);
         })},
        {"more projectiles than may fly", savedWith([] {
             sim.projectiles.resize(MaxProjectiles + 1);
         })},
    };
    // Each bad buffer must be refused and must leave the hash and the particle count as they were.
    for (const Case& k : cases) {
        const std::vector<std::uint8_t> bad = k.make();
        EXPECT_FALSE(LoadState(sim, bad.data(), bad.size())) << k.what;
        EXPECT_EQ(StateHash(sim), before) << k.what;
        EXPECT_EQ(int(sim.particles.particles.size()), particles) << k.what;
    }
    // A null pointer with a nonzero size must be refused too.
    EXPECT_FALSE(LoadState(sim, nullptr, 100));
}
}  // namespace
