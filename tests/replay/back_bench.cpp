// Going back 10 seconds in a 20-minute replay of the real game, at its worst: the time it
// takes, and the states the playback keeps for it ("kept_MB", "kept_states"). Run in the
// game's folder, where the level is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "replay/hash_lines.h"
#include "replay/playback.h"
#include "shell/replay_controls.h"
#include "tests/replay/replay_files.h"
#include "tests/replay/script_source.h"
#include "tests/replay/scripted_skirmish.h"

namespace {

constexpr int Ticks = 20 * 60 * 100;

// A Skirmish game of two scripted people and eight pilots, 20 minutes long, recorded once
// and played to its end, with the states its playback kept.
struct TwentyMinutes {
    testreplay::Folder folder{"bench-back"};
    Level level;
    SimState recorded, shown;
    Playback playback{shown};
    std::string error;

    TwentyMinutes() {
        const std::string path = folder / "twenty.crv";
        std::FILE* lines = std::tmpfile();
        hashLinesOut = lines;
        GameRun run(recorded);
        if (BeginScriptedSkirmish("replay_back_bench", level, run, 2, path)) {
            ScriptSource source(2, ScriptedSkirmishRecord);
            for (int t = 0; t < Ticks; ++t) run.Tick(source, PlayerInput{});
            run.End();
            if (playback.Begin(level, path.c_str(), 0, error))
                while (playback.Tick() == ReplayStatus::Tick) {}
        } else {
            error = "the game could not be recorded (run in the game's folder)";
        }
        hashLinesOut = stdout;
        std::fclose(lines);
    }
};

// Each iteration goes back 10 seconds from the end to the tick before a kept state, the
// farthest it ever runs from one.
void BM_BackTenSecondsInTwentyMinutes(benchmark::State& state) {
    static TwentyMinutes replay;
    if (!replay.error.empty()) {
        state.SkipWithError(replay.error.c_str());
        return;
    }
    Playback& playback = replay.playback;
    const std::uint32_t spacing = playback.Kept().Spacing();
    const std::uint32_t target = (Ticks - BackTicks) / spacing * spacing + spacing - 1;
    for (auto _ : state) {
        if (!playback.GoBack(target)) state.SkipWithError(playback.Message().c_str());
    }
    state.counters["kept_states"] = double(playback.Kept().Count());
    state.counters["kept_MB"] = double(playback.Kept().Bytes()) / 1e6;
    state.counters["ticks_run"] = double(target % spacing);
}

BENCHMARK(BM_BackTenSecondsInTwentyMinutes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
