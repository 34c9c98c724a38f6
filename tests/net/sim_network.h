#pragma once

// The machines of one network game in one process, each with the toy simulation and a
// rollback session, joined in a star (machine 0 is the host) through imperfect links, on a
// virtual clock of 1 ms steps. Machine m flies person m, or on a dedicated host, which
// flies nobody, person m - 1; each runs its ticks at its own clock rate, as real machines
// do.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "net/link_faults.h"
#include "net/rollback.h"
#include "tests/net/toy_sim.h"

struct SimMachine {
    int person = 0;  // -1 on a dedicated host
    ToySim sim;
    std::unique_ptr<RollbackSession> session;
    double clockRate = 1.0;
    double tickClock = 0, sendClock = 0;  // ms due
    std::vector<TickHash> hashes;         // reported
    double waitStartMs = -1, longestWaitMs = 0;
};

// What is due on one machine after `elapsedMs` of wall time at `nowMs`: its ticks, each with
// the person's scripted record `inputDelay` ticks ahead, and every 10 ms its input packet.
// Returns true when it called SendInput.
bool PaceMachine(SimMachine&, double elapsedMs, double nowMs, int inputDelay);

class SimNetwork {
public:
    // Every session as `base` (but for its people and own person). `clockSpread`: machine
    // m's clock runs at 1 + spread * (m odd ? 1 : -1) * m / people.
    SimNetwork(int people, const LinkFaults&, const SessionConfig& base, double clockSpread = 0.005,
               bool dedicated = false);

    // Runs until every machine has `ticks` final ticks, or `limitMs` of virtual time passed.
    void Run(std::uint32_t ticks, double limitMs);
    // A packet arriving at machine `to` as from its peer `fromPeer`, now.
    void Inject(int to, int fromPeer, std::vector<std::uint8_t> bytes);
    // Stops (or restarts) a machine's clock: it neither runs ticks nor sends.
    void Freeze(int machine, bool frozen) { frozenMachine = frozen ? machine : -1; }
    void Step();  // one millisecond

    std::vector<SimMachine> machines;
    double now = 0;

private:
    struct Datagram {
        int to, fromPeer;
        std::vector<std::uint8_t> bytes;
    };
    void Send(int from, int peer, std::span<const std::uint8_t> bytes, bool reliable);

    std::multimap<double, Datagram> inFlight;           // by arrival time; equal times in sending order
    std::map<std::pair<int, int>, FaultSchedule> links; // by (from, to)
    std::map<std::pair<int, int>, double> lastReliable;  // reliable arrivals stay in order
    int inputDelay;
    int frozenMachine = -1;
};

// The reported hashes of a run without network: every person's input as the sessions
// confirm it (empty for the first inputDelay ticks).
std::vector<TickHash> ReferenceHashes(int people, int inputDelay, std::uint32_t ticks, int every);
