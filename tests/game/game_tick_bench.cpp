// One tick at the largest load the game allows: 32 craft, 33 power-ups, 200 projectiles
// in flight and the particle list at its cap.
#include <benchmark/benchmark.h>

#include "game/game.h"
#include "game/game_state.h"
#include "render/particle_system.h"
#include "tests/combat/sim_harness.h"

namespace {
void FullLoad() {
    ResetSimulation();
    PlaceCrafts(MaxCrafts);
    pilot.Bind(&crafts[1]);
    gameState = Playing;
    // Craft that cannot die keep the load the same however long the run.
    for (int i = 0; i < craftCount; ++i) crafts[i].health = 1.0e9f;
    // Power-ups and shots out of the craft's reach: every test is made, none succeeds.
    for (int i = 0; i < MaxPowerUps; ++i) powerUps.Append(new PowerUp(Vec3(i * 20.0f - 330.0f, 600.0f, 0.0f), 0));
    for (int i = 0; i < 200; ++i) {
        Projectile* p = new Projectile;
        p->position = Vec3(i * 5.0f - 500.0f, 700.0f, 300.0f);
        p->velocity = Vec3(0.0f, 0.0f, 0.0f);
        p->kind = i % 7;
        p->damage = 10.0f;
        p->lifetime = 1.0e9f;
        p->radius = 3.0f;
        ProjectileList.Append(p);
    }
    while (particleSystem.particles.count <= 1000) particleSystem.EmitBurst(Vec3());
}

void BM_GameTickFullLoad(benchmark::State& state) {
    FullLoad();
    for (auto _ : state) GameTick();
    state.counters["projectiles"] = ProjectileList.count;
    state.counters["power_ups"] = powerUps.count;
    state.counters["particles"] = particleSystem.particles.count;
    state.counters["live_craft"] = [] {
        int n = 0;
        for (int i = 0; i < craftCount; ++i) n += !crafts[i].IsDead();
        return n;
    }();
    ReleaseSimulation();
}
BENCHMARK(BM_GameTickFullLoad)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
