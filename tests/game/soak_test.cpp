// Ten minutes of play without a window, with random input on every binding and the mouse.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "machine/key_bindings.h"
#include "tests/combat/sim_harness.h"

// Sixty thousand ticks are ten minutes of play. The sanitizers make every tick several
// times slower and replace the heap, so there the run is a quarter as long and the heap is
// left to the leak checker.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool HeapIsMeasurable = false;
constexpr int Ticks = 15000;
#else
constexpr bool HeapIsMeasurable = true;
constexpr int Ticks = 60000;
#endif

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Bytes of the heap block held by one list.
template <class T>
std::size_t ListBytes(const std::vector<T>& list) {
    return list.data() ? malloc_usable_size(const_cast<T*>(list.data())) + sizeof(std::size_t) : 0;
}

// Heap in use apart from the projectiles, power-ups and particles alive just now.
std::size_t BaseHeap() {
    const std::size_t inUse = mallinfo2().uordblks;
    return inUse - ListBytes(sim.projectiles) - ListBytes(sim.powerUps) - ListBytes(sim.particles.particles);
}

TEST(Soak, LongPlayStaysFiniteBoundedAndLeakFree) {
    ResetSimulation();
    PlaceCrafts(10);
    sim.pilot.Bind(1);
    FakeInput input;
    const int keys[] = {keyBindings.Boost, keyBindings.Brake, keyBindings.HardRight, keyBindings.HardLeft,
                        keyBindings.Fire, keyBindings.AltFire, keyBindings.Gesture};
    std::minstd_rand script(7);
    std::uniform_int_distribution<int> mouse(-40, 40);

    std::size_t heapAfterWarmUp = 0;
    int mostProjectiles = 0, mostParticles = 0;
    for (int tick = 1; tick <= Ticks; ++tick) {
        for (int key : keys)
            if (script() % 8 == 0) (input.GetState(key) ? input.Release(key) : input.Press(key));
        input.Move(mouse(script), mouse(script));
        PlayTick();

        for (int i = 0; i < sim.craftCount; ++i) {
            const Craft& c = sim.crafts[i];
            ASSERT_TRUE(Finite(c.position) && Finite(c.velocity) && Finite(c.up)) << "craft " << i << " tick " << tick;
            ASSERT_TRUE(std::isfinite(c.health) && std::isfinite(c.energy)) << "craft " << i << " tick " << tick;
        }
        for (std::size_t i = 0; i < sim.projectiles.size(); ++i) {
            const Projectile& p = sim.projectiles[i];
            ASSERT_TRUE(Finite(p.position) && Finite(p.velocity)) << "projectile " << i << " tick " << tick;
        }
        const Camera& camera = sim.players[0].camera;
        ASSERT_TRUE(Finite(camera.eye) && Finite(camera.step) && Finite(camera.target) && Finite(camera.destination))
            << "tick " << tick;
        // At most a plasma pair and a bomb a tick, each living at most 1001 ticks.
        ASSERT_LE(int(sim.projectiles.size()), 3 * 1001);
        ASSERT_LE(int(sim.powerUps.size()), 33);
        ASSERT_LE(int(sim.particles.particles.size()), 1001);
        mostProjectiles = std::max(mostProjectiles, int(sim.projectiles.size()));
        mostParticles = std::max(mostParticles, int(sim.particles.particles.size()));
        if (tick == 1000) heapAfterWarmUp = BaseHeap();
    }
    EXPECT_EQ(sim.gameState, Playing);
    if (HeapIsMeasurable) {
        EXPECT_EQ(BaseHeap(), heapAfterWarmUp);
    }
    RecordProperty("most_projectiles", mostProjectiles);
    RecordProperty("most_particles", mostParticles);
    ReleaseSimulation();
}
}  // namespace
