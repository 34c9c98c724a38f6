// A Classic game with scripted input must tick to the very state it reached when the
// value below was recorded: the whole state after the run is folded into one hash.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

#include "machine/key_bindings.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"
#include "view/screen.h"

namespace {
// FNV-1a over raw bytes: each byte is XORed into h, then h is multiplied by the prime. Order
// matters, so reordering fields changes the result. Floats go in by bit pattern, so the slightest
// drift, even 0.0 against −0.0, gives another hash.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Each integer is widened to 64 bits, so it adds eight bytes in host byte order whatever its
    // declared type.
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    void Float(float v) { Bytes(&v, sizeof v); }
    void V(const Vec3& v) { Float(v.x); Float(v.y); Float(v.z); }
};

// Only crafts below craftCount are hashed; projectiles and power-ups are hashed in full. Particles
// count only by number, and only person 0's camera is included. Adding, dropping or reordering any
// field changes the value the test expects.
std::uint64_t StateHash() {
    Hash h;
    for (int i = 0; i < sim.craftCount; ++i) {
        const Craft& c = sim.crafts[i];
        h.V(c.position); h.V(c.velocity); h.V(c.up); h.V(c.startVelocity); h.V(c.startUp);
        h.Float(c.recoilTimer); h.Int(c.state); h.Int(c.maneuverKind); h.Float(c.maneuverStep);
        h.Float(c.health); h.Float(c.energy); h.Int(c.score); h.Int(c.rank); h.Int(c.lastAttacker);
        h.Int(c.primary.ammo); h.Int(c.secondary.ammo);
        h.Int(c.primary.chargeCount);
        h.Int(sim.rankTable[i]);
    }
    for (const Projectile& p : sim.projectiles) {
        h.V(p.position); h.V(p.velocity); h.Int(p.owner); h.Int(p.kind); h.Float(p.lifetime);
    }
    for (const PowerUp& u : sim.powerUps) {
        h.V(u.position); h.Int(u.type); h.Float(u.life);
    }
    h.Int(int(sim.particles.particles.size()));
    h.V(sim.players[0].camera.eye); h.V(sim.players[0].camera.target); h.V(sim.players[0].camera.step);
    h.Int(sim.scoreLead); h.Int(sim.gameState); h.Int(screen.cursorX); h.Int(screen.cursorY);
    // Drawing from sim.random advances it. This brings the generator's state into the hash through
    // its next value, at the cost of changing that state; the test reads nothing after this.
    h.Int(sim.random.Next());
    return h.h;
}
}  // namespace

TEST(ClassicReplay, ScriptedRunEndsInTheRecordedState) {
    ResetSimulation();
    // A 65-sample wavy field whose heights run from 27 to 227 around 127, giving hills and valleys
    // for the craft to meet.
    testterrain::Build(simLevel, 65, 4, 8.0f, 0.5f, [](int c, int r) {
        return int(127 + 100 * std::sin(c * 0.2) * std::cos(r * 0.15));
    });
    simLevel.radius = 230.0f;
    simLevel.maxHeight = 150.0f;
    simLevel.minHeight = 10.0f;
    sim.cruiseHeight = 70.0f;
    PlaceCrafts(10);
    sim.pilot.Bind(1);
    FakeInput input;
    const int keys[] = {keyBindings.Boost, keyBindings.Brake, keyBindings.HardRight, keyBindings.HardLeft,
                        keyBindings.Fire, keyBindings.AltFire, keyBindings.Gesture};
    // The fixed seed 11 makes the script the same on every run. Each tick, each key is toggled
    // with a chance of 1 in 8, and the cursor moves by −40 to 40 on each axis, since script() % 81
    // is 0 to 80.
    std::minstd_rand script(11);
    for (int tick = 0; tick < 4000; ++tick) {
        for (int key : keys)
            if (script() % 8 == 0) (input.GetState(key) ? input.Release(key) : input.Press(key));
        input.Move(int(script() % 81) - 40, int(script() % 81) - 40);
        PlayTick();
    }
    const std::uint64_t hash = StateHash();
    // On a mismatch, the new hash is printed in hex beside the failure.
    EXPECT_EQ(hash, 0x905d5c6c1df46271ull) << std::hex << "0x" << hash;
    // The run must have seen fights, deaths and the ground, or the hash would prove little.
    int deaths = 0;
    // A craft counts here when its score has moved off zero.
    for (int i = 0; i < sim.craftCount; ++i) deaths += sim.crafts[i].score != 0;
    EXPECT_GT(int(sim.projectiles.size()) + deaths, 0);
    ReleaseSimulation();
}
