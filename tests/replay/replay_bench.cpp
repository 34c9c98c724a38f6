// The replay file's size and speed. A minute of play (6000 ticks) is recorded into a new
// file, finished and synced, as a session would be: one person playing (input shaped like
// a person's), four people playing, and one person idle; "bytes" is the whole file and
// "per_tick" the processor time to record or read one tick. A half-hour session shows
// what a frame may wait for: "slowest_tick" is the longest one tick's recording took
// (those that write a block, once a second, and ask the disk to catch up, every five).
#include "tests/replay/replay_files.h"
#include "tests/replay/scripted_person.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {
using namespace testreplay;

constexpr int kMinute = 6000;

GameRun Play(int people, int ticks, bool idle) {
    GameRun s;
    s.header.people = std::uint8_t(people);
    std::vector<ScriptedPerson> persons;
    for (int p = 0; p < people; ++p) persons.emplace_back(7 + p);
    for (int t = 0; t < ticks; ++t)
        for (ScriptedPerson& p : persons) s.records.push_back(idle ? PlayerInput{12, -40, 0, 0, 0, 0} : p.Next());
    return s;
}

benchmark::Counter PerTick(int ticks) {
    return benchmark::Counter(double(ticks), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Record(benchmark::State& state, int people, bool idle) {
    const GameRun s = Play(people, kMinute, idle);
    const Folder f("bench");
    const std::string path = f / "minute.crv";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(path);
        state.ResumeTiming();
        if (!Write(path, s)) state.SkipWithError("the replay could not be written");
    }
    state.counters["bytes"] = double(std::filesystem::file_size(path));
    state.counters["per_tick"] = PerTick(kMinute);
}

void BM_RecordActiveMinute(benchmark::State& state) { Record(state, 1, false); }
void BM_RecordActiveMinuteFourPeople(benchmark::State& state) { Record(state, 4, false); }
void BM_RecordIdleMinute(benchmark::State& state) { Record(state, 1, true); }

void BM_ReadActiveMinute(benchmark::State& state) {
    const Folder f("bench-read");
    const std::string path = f / "minute.crv";
    Write(path, Play(1, kMinute, false));
    for (auto _ : state) {
        const Playback p = testreplay::Play(path, 0);
        if (p.status != ReplayStatus::End) state.SkipWithError("the replay did not read back");
        benchmark::DoNotOptimize(p.records.data());
    }
    state.counters["per_tick"] = PerTick(kMinute);
}

void BM_RecordHalfHourSession(benchmark::State& state) {
    const int ticks = 30 * kMinute;
    const GameRun s = Play(1, ticks, false);
    const Folder f("bench-session");
    double slowest = 0;
    for (auto _ : state) {
        ReplayWriter w;
        bool ok = w.Create((f / "session.crv").c_str(), s.header);
        for (int t = 0; ok && t < ticks; ++t) {
            const auto start = std::chrono::steady_clock::now();
            ok = w.Append(&s.records[std::size_t(t)]);
            slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        if (!ok || !w.Finish()) state.SkipWithError("the replay could not be written");
    }
    state.counters["slowest_tick"] = slowest;
    state.counters["per_tick"] = PerTick(ticks);
}

BENCHMARK(BM_RecordActiveMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordActiveMinuteFourPeople)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordIdleMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadActiveMinute)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordHalfHourSession)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
