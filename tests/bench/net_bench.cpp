// Network play measured with the toy simulation over the in-process imperfect link, in
// virtual time, so the figures repeat from the seed: 8 machines (7 clients and the host
// flying person 0) at a 100 ms round trip, ±20 ms jitter and 5 % loss, ten minutes of play.
// Counters: the 99th-percentile and deepest rollback over every received input packet,
// ticks re-run per second, the longest wait, and the payload bytes per second of the
// busiest client and of the host each way (ENet adds about 12 bytes a packet: see
// net_soak for the bytes on the wire). Also the session's own cost per tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

#include "tests/net/sim_network.h"

namespace {

void BM_EightPeopleOverABadLink(benchmark::State& state) {
    LinkFaults faults;
    faults.delayMs = 50;
    faults.jitterMs = 20;
    faults.loss = 0.05;
    faults.seed = 11;
    constexpr std::uint32_t Ticks = 60000;
    for (auto _ : state) {
        SimNetwork net(8, faults, SessionConfig{});
        net.Run(Ticks, Ticks * 10.0 * 1.5);
        SessionStats all;
        double longestWait = 0, clientUp = 0, clientDown = 0, rerunPerSecond = 0;
        int deepest = 0;
        const double seconds = net.now / 1000;
        for (std::size_t m = 0; m < net.machines.size(); ++m) {
            const SessionStats& s = net.machines[m].session->Stats();
            for (int d = 0; d < SessionStats::DepthBuckets; ++d) {
                all.rollbackDepth[d] += s.rollbackDepth[d];
                if (s.rollbackDepth[d]) deepest = std::max(deepest, d);
            }
            longestWait = std::max(longestWait, net.machines[m].longestWaitMs);
            rerunPerSecond = std::max(rerunPerSecond, double(s.rerunTicks) / seconds);
            if (m > 0) {
                clientUp = std::max(clientUp, double(s.bytesSent) / seconds);
                clientDown = std::max(clientDown, double(s.bytesReceived) / seconds);
            }
        }
        const SessionStats& host = net.machines[0].session->Stats();
        state.counters["p99_depth"] = all.DepthPercentile(0.99);
        state.counters["deepest"] = deepest;
        state.counters["rerun_ticks_per_s"] = rerunPerSecond;
        state.counters["longest_wait_ms"] = longestWait;
        state.counters["client_up_Bps"] = clientUp;
        state.counters["client_down_Bps"] = clientDown;
        state.counters["host_up_Bps"] = double(host.bytesSent) / seconds;
        state.counters["host_down_Bps"] = double(host.bytesReceived) / seconds;
    }
}
BENCHMARK(BM_EightPeopleOverABadLink)->Unit(benchmark::kMillisecond)->Iterations(1);

// One host tick of 8 people whose records all arrive in time: the session's bookkeeping,
// saving the (tiny) state and one input packet to each of 7 clients, without rollbacks.
void BM_HostTickEightPeople(benchmark::State& state) {
    ToySim sim;
    SessionConfig config;
    config.people = 8;
    config.sendEvery = 1;
    RollbackSession host(config, sim.Hooks([](int, std::span<const std::uint8_t>, bool) {}));
    for (int c = 1; c < 8; ++c) host.AddPeer(c, c);
    std::vector<std::vector<std::uint8_t>> packets(8);
    std::uint32_t next = 0;
    for (auto _ : state) {
        // Each client's record for the next tick, as its packet would bring it.
        for (int c = 1; c < 8; ++c) {
            InputMsg m;
            m.senderTick = next;
            m.runCount = 1;
            m.runs[0].person = std::uint8_t(c);
            m.runs[0].firstTick = next;
            const PlayerInput in = ScriptedInput(c, next);
            EncodeRun(m.runs[0], next ? ScriptedInput(c, next - 1) : PlayerInput{}, std::span(&in, 1));
            if (!WriteMessage(m, packets[c])) std::abort();
            host.Receive(c, packets[c]);
        }
        ++next;
        host.AddLocalInput(ScriptedInput(0, next));
        host.Advance();
        host.SendInput();
    }
    state.counters["ticks_waited"] = double(host.Stats().waitedTicks);
}
BENCHMARK(BM_HostTickEightPeople);

}  // namespace

BENCHMARK_MAIN();
