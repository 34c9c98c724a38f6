// A Classic game with scripted input must tick to the very state it reached when the
// value below was recorded: the whole state after the run is folded into one hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "combat/weapon.h"
#include "shell/local_tick.h"
#include "game/game_state.h"
#include "game/key_bindings.h"
#include "platform/random.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    void Float(float v) { Bytes(&v, sizeof v); }
    void V(const Vec3& v) { Float(v.x); Float(v.y); Float(v.z); }
};

std::int64_t CraftIndex(const Craft* c) { return c ? c - crafts : -1; }

std::uint64_t StateHash() {
    Hash h;
    for (int i = 0; i < craftCount; ++i) {
        const Craft& c = crafts[i];
        h.V(c.position); h.V(c.velocity); h.V(c.up); h.V(c.startVelocity); h.V(c.startUp);
        h.Float(c.recoilTimer); h.Int(c.state); h.Int(c.maneuverKind); h.Float(c.maneuverStep);
        h.Float(c.health); h.Float(c.energy); h.Int(c.score); h.Int(c.rank); h.Int(CraftIndex(c.lastAttacker));
        h.Int(c.primary->ammo); h.Int(c.secondary->ammo);
        h.Int(static_cast<PlasmaWeapon*>(c.primary)->chargeCount);
        h.Int(CraftIndex(rankTable[i]));
    }
    for (int i = 0; i < ProjectileList.count; ++i) {
        const Projectile* p = static_cast<const Projectile*>(ProjectileList.Get(i));
        h.V(p->position); h.V(p->velocity); h.Int(CraftIndex(p->owner)); h.Int(p->kind); h.Float(p->lifetime);
    }
    for (int i = 0; i < powerUps.count; ++i) {
        const PowerUp* u = static_cast<const PowerUp*>(powerUps.Get(i));
        h.V(u->position); h.Int(u->type); h.Float(u->life);
    }
    h.Int(particleSystem.particles.count);
    h.V(players[0].camera.eye); h.V(players[0].camera.target); h.V(players[0].camera.step);
    h.Int(scoreLead); h.Int(gameState); h.Int(cursorX); h.Int(cursorY);
    h.Int(Random());
    return h.h;
}
}  // namespace

TEST(ClassicReplay, ScriptedRunEndsInTheRecordedState) {
    ResetSimulation();
    testterrain::Build(terrain, 65, 4, 8.0f, 0.5f, [](int c, int r) {
        return int(127 + 100 * std::sin(c * 0.2) * std::cos(r * 0.15));
    });
    terrain.radius = 230.0f;
    terrain.maxHeight = 150.0f;
    terrain.minHeight = 10.0f;
    cruiseHeight = 70.0f;
    PlaceCrafts(10);
    pilot.Bind(&crafts[1]);
    FakeInput input;
    const int keys[] = {keyBindings.Boost, keyBindings.Brake, keyBindings.HardRight, keyBindings.HardLeft,
                        keyBindings.Fire, keyBindings.AltFire, keyBindings.Gesture};
    std::minstd_rand script(11);
    for (int tick = 0; tick < 4000; ++tick) {
        for (int key : keys)
            if (script() % 8 == 0) (input.GetState(key) ? input.Release(key) : input.Press(key));
        input.Move(int(script() % 81) - 40, int(script() % 81) - 40);
        LocalTick();
    }
    const std::uint64_t hash = StateHash();
    EXPECT_EQ(hash, 0x905d5c6c1df46271ull) << std::hex << "0x" << hash;
    // The run must have seen fights, deaths and the ground, or the hash would prove little.
    int deaths = 0;
    for (int i = 0; i < craftCount; ++i) deaths += crafts[i].score != 0;
    EXPECT_GT(ProjectileList.count + deaths, 0);
    ReleaseSimulation();
}
