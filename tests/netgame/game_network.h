#pragma once

// The machines of one network game in one process, each with a NetGame over a game of its
// own, all on one level, joined in a star (machine 0 is the host) through imperfect links
// on a virtual clock of 1 ms steps. The joiners say hello in machine order, but their
// hellos may arrive at the host in another. Joiners can come later, quit, or go silent;
// the host can quit.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "sim/round.h"
#include "sim/sim_state.h"
#include "net/link_faults.h"
#include "netgame/net_game.h"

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
    // A new machine connects to the host now; returns its number.
    int AddJoiner();
    // Machine m stops answering: the host hears of it as a link does, 2 s later.
    void Silence(int m);
    // A packet arriving at machine `to` as from its peer `fromPeer`, now.
    void Inject(int to, int fromPeer, std::vector<std::uint8_t> bytes);
    // Machine m's game.
    SimState& State(int m) { return *machines[std::size_t(m)].state; }

    std::vector<GameMachine> machines;
    double now = 0;
    // Called before machine m's game ticks.
    std::function<void(int machine)> beforeTick;

private:
    struct Datagram {
        int to, fromPeer;
        bool close;  // the sender closed the connection: a Disconnected event
        std::vector<std::uint8_t> bytes;
    };
    void Send(int from, int peer, std::span<const std::uint8_t> bytes, bool reliable, bool close = false);
    void Step();
    void Connect(int m);
    NetGameConfig ConfigFor(int m) const;

    Script script;
    NetGameConfig base;
    const Level& level;
    bool dedicated = false;
    int people = 0;
    LinkFaults faults;
    std::multimap<double, Datagram> inFlight;
    std::map<std::pair<int, int>, FaultSchedule> links;
    std::map<std::pair<int, int>, double> lastReliable;
};

// The hash lines of the same game played on one machine over `level`: person p's record of
// tick t is script(p, t) from tick `inputDelay` on, empty before. `deaths` counts the craft
// shot down or crashed on the way.
std::vector<HashLine> ReferenceLines(const Level& level, const SimStart&, int inputDelay, const Script&,
                                     std::uint32_t ticks, int hashEvery, int& deaths);
