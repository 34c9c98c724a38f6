// One tick at the largest load the game allows: 32 craft, 33 power-ups, 200 projectiles
// in flight and the particle list at its cap, over a 257 x 257 terrain; in Classic and in
// Skirmish; with sound off, and with sound on (SDL's dummy audio driver: the mixer runs, nothing is heard); each
// also with eight sounds asked for in every tick, as in a busy fight. Then saving, loading
// and hashing the simulation's state at that load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "combat/skirmish_pilot.h"
#include "shell/local_tick.h"
#include "game/game_sound.h"
#include "game/game_state.h"
#include "game/sim_state.h"
#include "game/sound_events.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"
#include "tests/combat/sim_harness.h"
#include "tests/game/full_load.h"

namespace {
// mode as for FullLoad; with sound on, `requests` sounds are asked for in every tick.
void BM_GameTickFullLoad(benchmark::State& state, int mode, bool sound, int requests) {
    FullLoad(mode);
    if (sound) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!StartSound()) state.SkipWithError("no audio, not even the dummy driver");
    }
    int most = 0;
    for (auto _ : state) {
        // Requests are nothing with sound off; with it on, the tick plays them.
        for (int k = 0; k < requests; ++k) PlaySound(static_cast<SoundId>(k), Vec3(k * 40.0f - 160.0f, 100.0f, 0.0f));
        LocalTick();
        most = std::max(most, ProjectileList.count);
    }
    StopSound();
    state.counters["most_projectiles"] = most;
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
BENCHMARK_CAPTURE(BM_GameTickFullLoad, classic_sound_off, 0, false, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameTickFullLoad, classic_sound_on, 0, true, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameTickFullLoad, classic_sound_off_8_sounds_a_tick, 0, false, 8)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameTickFullLoad, classic_sound_on_8_sounds_a_tick, 0, true, 8)->Unit(benchmark::kMicrosecond);
// Skirmish pilots fire, so their shots add to the 200.
BENCHMARK_CAPTURE(BM_GameTickFullLoad, skirmish_sound_off, 1, false, 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GameTickFullLoad, skirmish_sound_on, 1, true, 0)->Unit(benchmark::kMicrosecond);

// The saved state at the same load: writing it, putting it back (into the same lists, as a
// rollback does), and its hash. The buffer's size is the `bytes` counter.
enum StateWork { Save, Load, SaveAndLoad, Hash };
void BM_StateFullLoad(benchmark::State& state, StateWork work) {
    FullLoad(1);
    std::vector<std::uint8_t> buffer;
    SaveState(buffer);
    std::uint64_t hash = 0;
    for (auto _ : state) {
        switch (work) {
        case Save: SaveState(buffer); break;
        case Load: benchmark::DoNotOptimize(LoadState(buffer.data(), buffer.size())); break;
        case SaveAndLoad:
            SaveState(buffer);
            benchmark::DoNotOptimize(LoadState(buffer.data(), buffer.size()));
            break;
        case Hash: hash ^= StateHash(); break;
        }
    }
    benchmark::DoNotOptimize(hash);
    state.counters["bytes"] = static_cast<double>(buffer.size());
    state.counters["particles"] = particleSystem.particles.count;
    state.counters["projectiles"] = ProjectileList.count;
    ReleaseSimulation();
}
BENCHMARK_CAPTURE(BM_StateFullLoad, save, Save)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StateFullLoad, load, Load)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StateFullLoad, save_and_load, SaveAndLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StateFullLoad, hash, Hash)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
