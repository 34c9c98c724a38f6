// Network play of the real simulation, measured.
//
// Eight people (the host flying person 0 and 7 joiners) in Skirmish over the in-process
// imperfect link at a 100 ms round trip, ±20 ms jitter and 5 % loss, ten minutes of play in
// virtual time, so the figures repeat from the seed; and a minute at a 150 ms round trip.
// A machine's own record enters its tick after the input delay unless it waits for a
// peer, so no wait means its craft answers within the input delay. Counters: whether every machine
// printed the same hash lines, the 99th-percentile and deepest rollback over every received
// input packet, the longest wait, and the payload bytes per second of the busiest client and
// of the host each way (ENet adds its headers, pings and acknowledgements: see net_soak).
//
// Then the cost of one rollback at the largest load the game allows (32 craft, 33
// power-ups, 200 projectiles, 1001 particles, 8 people): the saved state put back and N
// ticks run again, each saved, as the session does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <ctime>

#include "sim/round.h"
#include "sim/sim_state.h"
#include "net/rollback.h"
#include "netgame/rollback_source.h"
#include "replay/runner.h"
#include "tests/game/full_load.h"
#include "tests/netgame/game_network.h"
#include "tests/netgame/scripted_play.h"

namespace {

void BM_EightPeopleRealSimulation(benchmark::State& state) {
    LinkFaults faults;
    faults.delayMs = double(state.range(1)) / 2;
    faults.jitterMs = 20;
    faults.loss = 0.05;
    faults.seed = 17;
    const std::uint32_t ticks = std::uint32_t(state.range(0)) * 100;
    NetGameConfig config;
    config.rules = RulesByte(RoundRules{SkirmishMode, 2});
    config.world = 1;
    config.hashEvery = 100;
    for (auto _ : state) {
        ResetSimulation();
        testterrain::BuildHillyLevel(simLevel);
        GameNetwork net(8, false, faults, config, scriptedplay::Playing, simLevel);
        net.Run(ticks, ticks * 10.0 * 1.5);
        SessionStats all;
        double longestWaitMs = 0, clientUp = 0, clientDown = 0;
        int deepest = 0, rounds = 0;
        bool agree = true;
        const double seconds = net.now / 1000;
        for (std::size_t m = 0; m < net.machines.size(); ++m) {
            const GameMachine& machine = net.machines[m];
            if (!machine.game->Source() || machine.game->CurrentPhase() != NetGame::Phase::Playing) {
                state.SkipWithError(("machine " + std::to_string(m) + ": " + machine.game->Status()).c_str());
                return;
            }
            const SessionStats& s = machine.game->Source()->Rollback().Stats();
            for (int d = 0; d < SessionStats::DepthBuckets; ++d) {
                all.rollbackDepth[d] += s.rollbackDepth[d];
                if (s.rollbackDepth[d]) deepest = std::max(deepest, d);
            }
            longestWaitMs = std::max(longestWaitMs, double(s.longestWait) * 10.0);
            if (m > 0) {
                clientUp = std::max(clientUp, double(s.bytesSent) / seconds);
                clientDown = std::max(clientDown, double(s.bytesReceived) / seconds);
            }
            const std::size_t common = std::min(machine.lines.size(), net.machines[0].lines.size());
            for (std::size_t i = 0; i < common; ++i)
                agree = agree && machine.lines[i].hash == net.machines[0].lines[i].hash &&
                        machine.lines[i].tick == net.machines[0].lines[i].tick;
        }
        for (const HashLine& line : net.machines[0].lines) rounds += line.kind == HashLine::RoundOver;
        const SessionStats& host = net.machines[0].game->Source()->Rollback().Stats();
        state.counters["agree"] = agree;
        state.counters["lines"] = double(net.machines[0].lines.size());
        state.counters["round_ends"] = rounds;
        state.counters["p99_depth"] = all.DepthPercentile(0.99);
        state.counters["deepest"] = deepest;
        state.counters["longest_wait_ms"] = longestWaitMs;
        state.counters["client_up_Bps"] = clientUp;
        state.counters["client_down_Bps"] = clientDown;
        state.counters["host_up_Bps"] = double(host.bytesSent) / seconds;
        state.counters["host_down_Bps"] = double(host.bytesReceived) / seconds;
        ReleaseSimulation();
    }
}
// Seconds of play, round trip in milliseconds.
BENCHMARK(BM_EightPeopleRealSimulation)
    ->Args({600, 100})
    ->Args({60, 150})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// A rollback of `depth` ticks at the largest load, through the session: the state before
// the first wrong tick loaded, and the ticks run again and saved. Wall time of the re-run
// alone, as the session measures it; and the processor time of the whole call that runs
// it, with the next tick (`cpu_us`), which a loaded machine does not inflate.
void BM_RollbackAtLargestLoad(benchmark::State& state) {
    const int depth = int(state.range(0));
    FullLoad(SkirmishMode);
    sim.playerCount = MaxPlayers;
    StartSkirmishRound(sim);
    std::vector<std::uint8_t> start;
    SaveState(sim, start);
    double cpuNanos = 0;
    for (auto _ : state) {
        LoadState(sim, start.data(), start.size());
        SessionConfig config;
        config.people = MaxPlayers;
        config.local = 0;
        config.inputDelay = 0;
        Runner runner(sim, RollbackSource::Depth(config), TickLog());
        RollbackSource game(sim, runner, config, [](int, std::span<const std::uint8_t>, bool) {});
        RollbackSession& session = game.Rollback();
        session.AddPeer(1, -1);
        // `depth` ticks with the others predicted idle, then their records arrive: each
        // of them moved the pointer from the first tick on.
        for (int t = 0; t < depth; ++t) session.Advance();
        InputMsg m;
        m.senderTick = std::uint32_t(depth);
        std::array<PlayerInput, MaxRunTicks> records{};
        for (int k = 0; k <= depth && k < MaxRunTicks; ++k) records[std::size_t(k)].cursorX = std::int16_t(10 + k);
        for (int p = 1; p < MaxPlayers; ++p) {
            InputRun& run = m.runs[m.runCount++];
            run.person = std::uint8_t(p);
            EncodeRun(run, PlayerInput{}, std::span(records.data(), std::size_t(depth + 1)));
        }
        std::vector<std::uint8_t> bytes;
        if (!WriteMessage(m, bytes)) std::abort();
        session.Receive(1, bytes);
        timespec before{}, after{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &before);
        session.Advance();
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &after);
        cpuNanos += double(after.tv_sec - before.tv_sec) * 1e9 + double(after.tv_nsec - before.tv_nsec);
        state.SetIterationTime(double(session.Stats().rerunNanos) * 1e-9);
        if (session.Stats().rerunTicks != std::uint64_t(depth)) state.SkipWithError("no rollback of that depth");
    }
    state.counters["depth"] = depth;
    state.counters["cpu_us"] = benchmark::Counter(cpuNanos / 1000, benchmark::Counter::kAvgIterations);
    ReleaseSimulation();
}
BENCHMARK(BM_RollbackAtLargestLoad)->Arg(8)->Arg(16)->Arg(25)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
