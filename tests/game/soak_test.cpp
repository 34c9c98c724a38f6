// Ten minutes of play without a window, with random input on every binding and the mouse.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstddef>
#include <random>

#include "shell/local_tick.h"
#include "game/game_state.h"
#include "game/key_bindings.h"
#include "render/particle_system.h"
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

// Bytes of the heap blocks held by one list: its nodes and their items.
std::size_t ListBytes(EntityList& list) {
    std::size_t bytes = 0;
    for (int i = 0; i < list.count; ++i) {
        bytes += malloc_usable_size(list.Get(i)) + sizeof(std::size_t);
        bytes += malloc_usable_size(list.cursor) + sizeof(std::size_t);
    }
    return bytes;
}

// Heap in use apart from the projectiles, power-ups and particles alive just now.
std::size_t BaseHeap() {
    const std::size_t inUse = mallinfo2().uordblks;
    return inUse - ListBytes(ProjectileList) - ListBytes(powerUps) - ListBytes(particleSystem.particles);
}

TEST(Soak, LongPlayStaysFiniteBoundedAndLeakFree) {
    ResetSimulation();
    PlaceCrafts(10);
    pilot.Bind(&crafts[1]);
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
        LocalTick();

        for (int i = 0; i < craftCount; ++i) {
            const Craft& c = crafts[i];
            ASSERT_TRUE(Finite(c.position) && Finite(c.velocity) && Finite(c.up)) << "craft " << i << " tick " << tick;
            ASSERT_TRUE(std::isfinite(c.health) && std::isfinite(c.energy)) << "craft " << i << " tick " << tick;
        }
        for (int i = 0; i < ProjectileList.count; ++i) {
            const Projectile* p = static_cast<const Projectile*>(ProjectileList.Get(i));
            ASSERT_TRUE(Finite(p->position) && Finite(p->velocity)) << "projectile " << i << " tick " << tick;
        }
        ASSERT_TRUE(Finite(players[0].camera.eye) && Finite(players[0].camera.step) && Finite(players[0].camera.target) && Finite(players[0].camera.destination))
            << "tick " << tick;
        // At most a plasma pair and a bomb a tick, each living at most 1001 ticks.
        ASSERT_LE(ProjectileList.count, 3 * 1001);
        ASSERT_LE(powerUps.count, 33);
        ASSERT_LE(particleSystem.particles.count, 1001);
        mostProjectiles = std::max(mostProjectiles, ProjectileList.count);
        mostParticles = std::max(mostParticles, particleSystem.particles.count);
        if (tick == 1000) heapAfterWarmUp = BaseHeap();
    }
    EXPECT_EQ(gameState, Playing);
    if (HeapIsMeasurable) {
        EXPECT_EQ(BaseHeap(), heapAfterWarmUp);
    }
    RecordProperty("most_projectiles", mostProjectiles);
    RecordProperty("most_particles", mostParticles);
    ReleaseSimulation();
}
}  // namespace
