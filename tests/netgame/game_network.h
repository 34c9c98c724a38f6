#pragma once

// The machines of one network game in one process, each with a NetGame over a game of its
// own, all on one level, joined in a star (machine 0 is the host) through imperfect links
// on a virtual clock of 1 ms steps, which is also the clock (TimeMs) the games read while
// the network exists.
// Joiner m connects from 192.0.2.m unless told otherwise. The joiners say hello in machine
// order, but their hellos may arrive at the host in another. Joiners can come later, quit,
// go silent, or stop sending while their link stays up; the host can quit.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "sim/round.h"
#include "sim/sim_state.h"
#include "net/link_faults.h"
#include "netgame/net_game.h"
#include "platform/clock.h"

// What person p does in tick t.
using Script = std::function<PlayerInput(int person, std::uint32_t tick)>;

struct GameMachine {
    int person = -1;  // its own, once playing; -1 on a dedicated host
    std::unique_ptr<SimState> state = std::make_unique<SimState>();  // the game it plays
    std::unique_ptr<NetGame> game;
    std::vector<HashLine> lines;
    std::vector<std::string> notices;
    double clockRate = 1.0;
    double tickClock = 0;  // ms due
    double silentSince = -1;  // ms: it sends and hears nothing from then on
    bool stopped = false;     // it runs nothing and sends nothing, but its link stays up
    std::uint32_t aloneTicks = 0;  // ticks played without a session
};

class GameNetwork {
public:
    // `people` people, all in before the host starts; `base` as every machine's config
    // but for its role and name. Every machine plays on `level`, which must outlive it.
    GameNetwork(int people, bool dedicated, const LinkFaults&, const NetGameConfig& base, Script, const Level& level);
    ~GameNetwork();

    // Runs until every machine has `ticks` final ticks or plays no network game any more
    // (ended, alone, silent), or `limitMs` of virtual time passed.
    void Run(std::uint32_t ticks, double limitMs);
    // Runs until `done` or `limitMs` of virtual time passed; false on the limit.
    bool RunUntil(const std::function<bool()>& done, double limitMs);
    // A new machine connects to the host now, as `name` (else "pilotM") from `ipv4` (else
    // its own address); returns its number.
    int AddJoiner(const std::string& name = "", std::uint32_t ipv4 = 0);
    // Machine m stops answering: the host hears of it as a link does, 2 s later.
    void Silence(int m);
    // Machine m stops running its game: it sends nothing more, but its link stays up.
    void Stop(int m) { machines[std::size_t(m)].stopped = true; }
    // A packet arriving at machine `to` as from its peer `fromPeer`, now.
    void Inject(int to, int fromPeer, std::vector<std::uint8_t> bytes);
    // Machine m's game.
    SimState& State(int m) { return *machines[std::size_t(m)].state; }

    std::vector<GameMachine> machines;
    double now = 0;
    // Called before machine m's game ticks.
    std::function<void(int machine)> beforeTick;

private:
    // The virtual clock, as TimeMs reads it while the network exists.
    struct VirtualClock final : ::Clock {
        explicit VirtualClock(const double& at) : now(at) {}
        std::uint32_t Now() override { return std::uint32_t(std::int64_t(now)); }
        void Sleep(std::uint32_t) override {}
        const double& now;
    };
    struct Datagram {
        int to, fromPeer;
        bool close;  // the sender closed the connection: a Disconnected event
        CloseReason reason;
        std::vector<std::uint8_t> bytes;
    };
    void Send(int from, int peer, std::span<const std::uint8_t> bytes, bool reliable, bool close = false,
              CloseReason reason = CloseReason::None);
    void Step();
    void Connect(int m, const std::string& name, std::uint32_t ipv4);
    NetGameConfig ConfigFor(int m, const std::string& name) const;

    Script script;
    NetGameConfig base;
    const Level& level;
    bool dedicated = false;
    int people = 0;
    LinkFaults faults;
    std::multimap<double, Datagram> inFlight;
    std::map<std::pair<int, int>, FaultSchedule> links;
    VirtualClock clock{now};
    std::map<std::pair<int, int>, double> lastReliable;
};

// The hash lines of the same game played on one machine over `level`: person p's record of
// tick t is script(p, t) from tick `inputDelay` on, empty before. `deaths` counts the craft
// shot down or crashed on the way.
std::vector<HashLine> ReferenceLines(const Level& level, const SimStart&, int inputDelay, const Script&,
                                     std::uint32_t ticks, int hashEvery, int& deaths);
