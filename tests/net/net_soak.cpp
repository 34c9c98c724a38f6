// A measured run of network play over real ENet on this machine: a host and N - 1 clients
// with the toy simulation in one process, in real time, each client behind its own relay
// (tools/relay) that delays, jitters, loses, duplicates and reorders its datagrams.
//   net_soak --relay PATH [--people N] [--seconds S] [--delay MS] [--jitter MS] [--loss PCT]
//            [--duplicate PCT] [--reorder PCT] [--seed N] [--input-delay TICKS] [--send-every N]
// Prints the rollback depths, the waits and the bytes per second each way, and exits with
// 1 when the machines disagree, one fell behind or a connection was lost.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "net/enet_link.h"
#include "tests/net/sim_network.h"

// posix_spawn is given this environment, so each relay inherits the soak run's environment
// variables.
extern char** environ;

namespace {

// A fractional-millisecond steady clock, used for pacing the machines and for every timeout in the
// run.
double NowMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A pid of -1 and a port of 0 mean "not started"; StartRelay returns this default on any failure,
// and the caller tests only port.
struct Relay {
    pid_t pid = -1;
    std::uint16_t port = 0;
};

// Starts a relay to the host's port and reads the port it listens on.
Relay StartRelay(const std::string& path, std::vector<std::string> args) {
    // The pipe carries the relay's standard output back to this process, which reads only its
    // first line.
    int out[2];
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, the pipe's write end becomes standard output and the read end is closed, so
    // the child holds no copy of the end the parent reads.
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    // The program path becomes argv[0], ahead of the options, as exec-style argument lists expect.
    args.insert(args.begin(), path);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Relay r;
    const int failed = posix_spawn(&r.pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end before reading, so fgets sees end of file if the relay exits
    // without printing, instead of blocking forever.
    close(out[1]);
    if (failed) return {};
    char line[128] = {};
    FILE* f = fdopen(out[0], "r");
    unsigned port = 0;
    if (f && std::fgets(line, sizeof line, f) && std::sscanf(line, "relay 127.0.0.1:%u", &port) == 1) r.port = std::uint16_t(port);
    if (f) std::fclose(f);
    return r;
}

}  // namespace

int main(int argc, char** argv) {
    std::string relayPath;
    int people = 8;
    SessionConfig base;
    double seconds = 60;
    std::vector<std::string> faults;
    std::uint64_t seed = 1;
    // Options are read as name-value pairs, so a trailing option with no value is ignored. Any
    // name not handled here is passed on unchanged to every relay as a fault setting.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string opt = argv[i], value = argv[i + 1];
        if (opt == "--relay") relayPath = value;
        else if (opt == "--people") people = std::clamp(std::atoi(value.c_str()), 2, MaxPlayers);
        else if (opt == "--seconds") seconds = std::atof(value.c_str());
        else if (opt == "--seed") seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (opt == "--input-delay") base.inputDelay = std::atoi(value.c_str());
        else if (opt == "--send-every") base.sendEvery = std::atoi(value.c_str());
        else faults.insert(faults.end(), {opt, value});
    }
    if (relayPath.empty()) {
        std::fprintf(stderr, "usage: net_soak --relay PATH [--people N] [--seconds S] [relay options]\n");
        return 2;
    }

    std::string error;
    std::vector<std::unique_ptr<EnetLink>> links;
    // The host binds port 0 so the system picks a free port, which is later read back with Port()
    // for the relays.
    links.push_back(EnetLink::Host("127.0.0.1", 0, people - 1, error));
    if (!links[0]) {
        std::fprintf(stderr, "net_soak: %s\n", error.c_str());
        return 1;
    }
    std::vector<Relay> relays;
    for (int c = 1; c < people; ++c) {
        // Each client's relay gets seed * 100 + c, so relays differ from each other but repeat for
        // the same --seed. With seed 1, client 3 gets 103. Its lifetime is seconds + 30, so it
        // outlasts the connect phase and the run.
        std::vector<std::string> args = {"--to", "127.0.0.1:" + std::to_string(links[0]->Port()), "--seed",
                                         std::to_string(seed * 100 + std::uint64_t(c)), "--seconds",
                                         std::to_string(seconds + 30)};
        args.insert(args.end(), faults.begin(), faults.end());
        relays.push_back(StartRelay(relayPath, args));
        if (!relays.back().port) {
            std::fprintf(stderr, "net_soak: relay %d did not start\n", c);
            return 1;
        }
        // The client joins the relay's port, not the host's, so all its traffic in both directions
        // passes through the injected faults.
        links.push_back(EnetLink::Join("127.0.0.1", relays.back().port, error));
    }
    auto stopRelays = [&] {
        // SIGTERM and then waitpid reap each relay, so none is left running or as a zombie after
        // net_soak exits.
        for (Relay& r : relays) kill(r.pid, SIGTERM), waitpid(r.pid, nullptr, 0);
    };

    // Each client says who it is; the host learns which connection flies which person.
    std::vector<int> personOfPeer(64, -1);
    int known = 0;
    const double connectEnd = NowMs() + 10000;
    // The connect phase lasts up to 10 s. On Connected, each client sends a reliable Hello named
    // "c" plus its index. The host turns that name back into the person number by parsing the
    // digits after the first character.
    while (known < people - 1 && NowMs() < connectEnd) {
        LinkEvent e;
        for (int m = 0; m < people; ++m)
            while (links[m]->Poll(e, 1)) {
                std::vector<std::uint8_t> hello;
                if (m > 0 && e.kind == LinkEvent::Connected) {
                    if (WriteMessage(HelloMsg{1, "c" + std::to_string(m)}, hello)) links[m]->Send(e.peer, hello, true);
                }
                NetMessage msg;
                if (m == 0 && e.kind == LinkEvent::Received && ReadMessage(e.data, msg) == CodecError::None &&
                    std::holds_alternative<HelloMsg>(msg) && e.peer < 64) {
                    personOfPeer[e.peer] = std::atoi(std::get<HelloMsg>(msg).name.c_str() + 1);
                    ++known;
                }
            }
    }
    if (known < people - 1) {
        std::fprintf(stderr, "net_soak: only %d of %d clients connected\n", known, people - 1);
        stopRelays();
        return 1;
    }

    std::vector<SimMachine> machines(static_cast<std::size_t>(people));
    for (int m = 0; m < people; ++m) {
        SimMachine& machine = machines[m];
        machine.person = m;
        // Odd machines run slightly fast and even ones slightly slow, scaled by index. With 8
        // people, m = 1 gives 1.00025, m = 2 gives 0.9995, and the host (m = 0) gives exactly 1.0.
        machine.clockRate = 1.0 + 0.002 * (m % 2 ? 1 : -1) * m / people;  // clocks differ a little
        SessionConfig config = base;
        config.people = people;
        config.local = m;
        config.reportEvery = 100;
        EnetLink* link = links[m].get();
        // Each session's send hook writes to its own machine's link, so messages go out only
        // through ENet and, for clients, through the relay.
        machine.session = std::make_unique<RollbackSession>(
            config, machine.sim.Hooks([link](int peer, std::span<const std::uint8_t> bytes, bool reliable) {
                link->Send(peer, bytes, reliable);
            }));
        if (m > 0) machine.session->AddPeer(0, -1);
    }
    // The host registers only peers that said hello, each under the person it named.
    for (int peer = 0; peer < 64; ++peer)
        if (personOfPeer[peer] > 0) machines[0].session->AddPeer(peer, personOfPeer[peer]);

    std::vector<LinkTraffic> before;
    // The traffic baseline is taken after connecting, so the reported rates leave out the
    // handshake and hellos.
    for (auto& link : links) before.push_back(link->Traffic());
    const double start = NowMs();
    double last = start;
    bool lost = false;
    // The run stops early on the first disconnect from any machine; otherwise it runs for the
    // requested seconds of wall time.
    while (!lost && last - start < seconds * 1000) {
        LinkEvent e;
        for (int m = 0; m < people; ++m)
            while (links[m]->Poll(e, 0)) {
                if (e.kind == LinkEvent::Disconnected) {
                    std::printf("machine %d lost its connection to peer %d after %.1f s\n", m, e.peer, (NowMs() - start) / 1000);
                    lost = true;
                }
                if (e.kind == LinkEvent::Received) machines[m].session->Receive(e.peer, e.data);
            }
        const double now = NowMs();
        for (int m = 0; m < people; ++m)
            if (PaceMachine(machines[m], now - last, now, base.inputDelay)) links[m]->Flush();
        last = now;
        usleep(500);
    }
    // Elapsed time is taken from the last pass of the loop, so the rates below divide by time
    // actually run, even when the loop stopped early.
    const double elapsed = (last - start) / 1000;
    stopRelays();

    std::printf("%d people, %.0f s, relay %s\n", people, elapsed, [&] {
        std::string s;
        for (const std::string& f : faults) s += f + " ";
        return s;
    }().c_str());
    std::printf("%-8s %6s %6s %6s %8s %9s %10s %10s %10s %9s\n", "machine", "ticks", "p99", "max", "waited", "wait ms",
                "sent B/s", "recv B/s", "payload/s", "rerun us");
    std::string problems = lost ? "a connection was lost\n" : "";
    const std::vector<TickHash>& reference = machines[0].hashes;
    for (int m = 0; m < people; ++m) {
        const RollbackSession& s = *machines[m].session;
        const SessionStats& st = s.Stats();
        int deepest = 0;
        // The deepest rollback is the highest depth bucket with any count, not a measured maximum
        // in ticks.
        for (int d = 0; d < SessionStats::DepthBuckets; ++d)
            if (st.rollbackDepth[d]) deepest = d;
        const LinkTraffic t = links[m]->Traffic();
        // Sent and received rates come from link totals, including ENet's own overhead; payload/s
        // is the session's own byte count, so the two show the transport's cost.
        std::printf("%-8s %6u %6d %6d %8llu %9.0f %10.0f %10.0f %10.0f %9.1f\n", m ? ("client " + std::to_string(m)).c_str() : "host",
                    s.CurrentTick(), st.DepthPercentile(0.99), deepest, (unsigned long long)st.waitedTicks,
                    machines[m].longestWaitMs, double(t.bytesSent - before[m].bytesSent) / elapsed,
                    double(t.bytesReceived - before[m].bytesReceived) / elapsed, double(st.bytesSent) / elapsed,
                    st.rerunTicks ? double(st.longestRerunNanos) / 1000 : 0.0);
        // Only the tick hashes both machines recorded are compared, and the first mismatch is
        // reported per machine.
        const std::size_t n = std::min(reference.size(), machines[m].hashes.size());
        for (std::size_t i = 0; i < n; ++i)
            if (reference[i].tick != machines[m].hashes[i].tick || reference[i].hash != machines[m].hashes[i].hash) {
                problems += "machine " + std::to_string(m) + " differs from the host at tick " +
                            std::to_string(machines[m].hashes[i].tick) + "\n";
                break;
            }
        if (s.OutOfSync()) problems += "machine " + std::to_string(m) + " out of sync at tick " + std::to_string(s.OutOfSync()->tick) + "\n";
        // A machine below 90 ticks per elapsed second counts as fallen behind.
        if (s.CurrentTick() < elapsed * 90) problems += "machine " + std::to_string(m) + " fell behind\n";
    }
    std::printf("%s", problems.empty() ? "all machines agree\n" : problems.c_str());
    // 0 means every machine agreed and kept up, 1 means a problem, and 2 is a usage error.
    return problems.empty() ? 0 : 1;
}
