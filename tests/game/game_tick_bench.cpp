// One tick at the largest load the game allows: 32 craft, 33 power-ups, 200 projectiles
// in flight and the particle list at its cap, over a 257 x 257 terrain; in Classic and in
// Skirmish; with sound off, and with sound on (SDL's dummy audio driver: the mixer runs, nothing is heard); each
// also with eight sounds asked for in every tick, as in a busy fight; and recorded to a
// replay file. Then saving, loading and hashing the simulation's state at that load.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "view/game_sound.h"
#include "replay/hash_lines.h"
#include "replay/local_source.h"
#include "replay/game_run.h"
#include "shell/local_tick.h"
#include "tests/combat/sim_harness.h"
#include "tests/game/full_load.h"

namespace {
// mode as for FullLoad; with sound on, `requests` sounds are asked for in every tick.
void BM_GameTickFullLoad(benchmark::State& state, int mode, bool sound, int requests) {
    FullLoad(mode);
    if (sound) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!StartSound(10, 10)) state.SkipWithError("no audio, not even the dummy driver");
    }
    int most = 0;
    for (auto _ : state) {
        // With sound off the requests are dropped after the tick; with it on, they are played.
        for (int k = 0; k < requests; ++k) sim.sounds.Play(static_cast<SoundId>(k), Vec3(k * 40.0f - 160.0f, 100.0f, 0.0f));
        PlayTick();
        most = std::max(most, int(sim.projectiles.size()));
    }
    StopSound();
    state.counters["most_projectiles"] = most;
    state.counters["projectiles"] = int(sim.projectiles.size());
    state.counters["power_ups"] = int(sim.powerUps.size());
    state.counters["particles"] = int(sim.particles.particles.size());
    state.counters["live_craft"] = [] {
        int n = 0;
        for (int i = 0; i < sim.craftCount; ++i) n += !sim.crafts[i].IsDead();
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

// The Skirmish tick at the same load as a recorded game plays it (--record): the record
// appended to a replay file, a block written every second and the disk asked to catch up
// every five, and the hash line every 1000 ticks; to compare with skirmish_sound_off.
void BM_RecordedTickFullLoad(benchmark::State& state) {
    char path[] = "/tmp/corvelane-bench-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) {
        state.SkipWithError("no file to record to");
        return;
    }
    close(fd);
    hashLinesOut = std::fopen("/dev/null", "w");
    // The session starts its game afresh: the load is put back into it.
    FullLoad(1);
    std::vector<std::uint8_t> load;
    SaveState(sim, load);
    GameRunStart start;
    start.hashEvery = 1000;
    start.recordTo = path;
    std::string error;
    GameRun session(sim);
    LocalSource source;
    if (!session.Begin(simLevel, start, error)) state.SkipWithError(error.c_str());
    LoadState(sim, load.data(), load.size());
    for (auto _ : state) LocalTick(session, source, simView);
    session.End();
    std::fclose(hashLinesOut);
    hashLinesOut = stdout;
    struct stat file {};
    stat(path, &file);
    state.counters["replay_bytes_per_tick"] = double(file.st_size) / double(session.Ticks());
    unlink(path);
    ReleaseSimulation();
}
BENCHMARK(BM_RecordedTickFullLoad)->Unit(benchmark::kMicrosecond);

// The saved state at the same load: writing it, putting it back (into the same lists, as a
// rollback does), and its hash. The buffer's size is the `bytes` counter.
enum StateWork { Save, Load, SaveAndLoad, Hash };
void BM_StateFullLoad(benchmark::State& state, StateWork work) {
    FullLoad(1);
    std::vector<std::uint8_t> buffer;
    SaveState(sim, buffer);
    std::uint64_t hash = 0;
    for (auto _ : state) {
        switch (work) {
        case Save: SaveState(sim, buffer); break;
        case Load: benchmark::DoNotOptimize(LoadState(sim, buffer.data(), buffer.size())); break;
        case SaveAndLoad:
            SaveState(sim, buffer);
            benchmark::DoNotOptimize(LoadState(sim, buffer.data(), buffer.size()));
            break;
        case Hash: hash ^= StateHash(sim); break;
        }
    }
    benchmark::DoNotOptimize(hash);
    state.counters["bytes"] = static_cast<double>(buffer.size());
    state.counters["particles"] = int(sim.particles.particles.size());
    state.counters["projectiles"] = int(sim.projectiles.size());
    ReleaseSimulation();
}
BENCHMARK_CAPTURE(BM_StateFullLoad, save, Save)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StateFullLoad, load, Load)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StateFullLoad, save_and_load, SaveAndLoad)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_StateFullLoad, hash, Hash)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
