/*
 * Drives the in-process star network. The constructor builds each machine's session and the faulty
 * links between the host and each client. Send turns a session's outgoing bytes into timed
 * datagrams, and Step delivers the due ones, then paces every unfrozen machine through one virtual
 * millisecond. Run repeats Step until all sessions have enough final ticks or the time limit
 * passes, and ReferenceHashes replays the same scripted inputs without a network for comparison.
 */
#include "tests/net/sim_network.h"

#include <algorithm>

#include "tests/net/test_link.h"

SimNetwork::SimNetwork(int people, const LinkFaults& faults, const SessionConfig& base, double clockSpread,
                       bool dedicated)
    : machines(std::size_t(people + dedicated)), inputDelay(base.inputDelay) {
    const int count = int(machines.size());
    for (int m = 0; m < count; ++m) {
        SimMachine& machine = machines[m];
        machine.person = m - dedicated;
        // Machine 0 runs at exactly 1.0; with spread 0.01 and 8 machines, machine 3 runs at 1 +
        // 0.01 * 3 / 8 = 1.00375 and machine 2 at 1 - 0.01 * 2 / 8 = 0.9975.
        machine.clockRate = 1.0 + clockSpread * (m % 2 ? 1 : -1) * m / count;
        SessionConfig config = base;
        config.people = people;
        config.local = machine.person;
        machine.session = std::make_unique<RollbackSession>(
            config, machine.sim.Hooks([this, m](int peer, std::span<const std::uint8_t> bytes, bool reliable) {
                Send(m, peer, bytes, reliable);
            }));
        if (m == 0) {
            // The host's peer ids are machine indices, which Send relies on; on a dedicated host,
            // peer c flies person c - 1.
            for (int c = 1; c < count; ++c) machine.session->AddPeer(c, c - dedicated);
        } else {
            machine.session->AddPeer(0, -1);
            // Links exist only between the host and each client, one per direction and keyed
            // (from, to); each gets its own seed, so their faults differ.
            for (int dir = 0; dir < 2; ++dir) {
                LinkFaults f = faults;
                f.seed = faults.seed * 131 + std::uint64_t(m) * 2 + std::uint64_t(dir);
                const auto key = dir ? std::pair(0, m) : std::pair(m, 0);
                links.emplace(key, FaultSchedule(f));
            }
        }
    }
}

void SimNetwork::Send(int from, int peer, std::span<const std::uint8_t> bytes, bool reliable) {
    // A client can only reach the host, so its `peer` argument is not used; the receiver sees the
    // host as peer 0 and a client as its machine index.
    const int to = from == 0 ? peer : 0;
    const int fromPeer = to == 0 ? from : 0;
    std::array<double, 2> at;
    const int n = ScheduleSend(links.at({from, to}), now, reliable, lastReliable[{from, to}], at);
    for (int i = 0; i < n; ++i) inFlight.emplace(at[i], Datagram{to, fromPeer, {bytes.begin(), bytes.end()}});
}

void SimNetwork::Inject(int to, int fromPeer, std::vector<std::uint8_t> bytes) {
    inFlight.emplace(now, Datagram{to, fromPeer, std::move(bytes)});
}

void SimNetwork::Step() {
    // Datagrams due by now are delivered before any machine ticks in this step.
    while (!inFlight.empty() && inFlight.begin()->first <= now) {
        Datagram d = std::move(inFlight.begin()->second);
        inFlight.erase(inFlight.begin());
        machines[d.to].session->Receive(d.fromPeer, d.bytes);
    }
    for (int m = 0; m < int(machines.size()); ++m)
        if (m != frozenMachine) PaceMachine(machines[m], 1, now, inputDelay);
    now += 1;
}

bool PaceMachine(SimMachine& machine, double elapsedMs, double nowMs, int inputDelay) {
    RollbackSession& s = *machine.session;
    // Each tick costs 10 ms. The cap of 100 ms limits a backlog to 10 ticks, and TimeScale lets
    // the session slow a machine that runs ahead.
    machine.tickClock = std::min(machine.tickClock + elapsedMs * machine.clockRate * s.TimeScale(), 100.0);
    machine.sendClock += elapsedMs * machine.clockRate;
    while (machine.tickClock >= 10) {
        if (machine.person >= 0) s.AddLocalInput(ScriptedInput(machine.person, s.CurrentTick() + std::uint32_t(inputDelay)));
        // A refused tick keeps its clock for the next try; the wait start is set only once, so
        // longestWaitMs covers the whole stall.
        if (!s.Advance()) {
            if (machine.waitStartMs < 0) machine.waitStartMs = nowMs;
            break;
        }
        if (machine.waitStartMs >= 0) machine.longestWaitMs = std::max(machine.longestWaitMs, nowMs - machine.waitStartMs);
        machine.waitStartMs = -1;
        machine.tickClock -= 10;
    }
    for (const TickHash& h : s.TakeReportedHashes()) machine.hashes.push_back(h);
    if (machine.sendClock < 10) return false;
    machine.sendClock = std::min(machine.sendClock - 10, 10.0);
    s.SendInput();
    return true;
}

void SimNetwork::Run(std::uint32_t ticks, double limitMs) {
    const double end = now + limitMs;
    auto done = [&] {
        return std::all_of(machines.begin(), machines.end(),
                           [&](const SimMachine& m) { return m.session->FinalTick() >= ticks; });
    };
    while (now < end && !done()) Step();
}

std::vector<TickHash> ReferenceHashes(int people, int inputDelay, std::uint32_t ticks, int every) {
    ToySim sim;
    std::vector<TickHash> hashes;
    std::vector<PlayerInput> inputs(static_cast<std::size_t>(people));
    for (std::uint32_t t = 0; t < ticks; ++t) {
        // Nothing is scheduled before inputDelay, since sessions add input at CurrentTick +
        // inputDelay.
        for (int p = 0; p < people; ++p) inputs[p] = t < std::uint32_t(inputDelay) ? PlayerInput{} : ScriptedInput(p, t);
        sim.Advance(inputs, false);
        if ((t + 1) % std::uint32_t(every) == 0) hashes.push_back({t + 1, sim.Hash()});
    }
    return hashes;
}
