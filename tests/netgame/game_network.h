#pragma once

// The machines of one network game in one process, each with a NetGame over the real
// simulation, joined in a star (machine 0 is the host) through imperfect links on a
// virtual clock of 1 ms steps. The simulation is process-wide, so each machine's state is
// kept in a buffer while another machine's is loaded. The joiners say hello in machine
// order, but their hellos may arrive at the host in another. Joiners can come later, quit,
// or go silent; the host can quit.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "game/round.h"
#include "net/link_faults.h"
#include "netgame/net_game.h"

// What person p does in tick t.
using Script = std::function<PlayerInput(int person, std::uint32_t tick)>;

struct GameMachine {
    int person = -1;  // its own, once playing; -1 on a dedicated host
    std::unique_ptr<NetGame> game;
    std::vector<std::uint8_t> state;  // its simulation while another's is loaded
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
    // but for its role and name. The level must be loaded.
    GameNetwork(int people, bool dedicated, const LinkFaults&, const NetGameConfig& base, Script);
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
    // Puts machine m's simulation in place (saving the one there before).
    void Use(int m);

    std::vector<GameMachine> machines;
    double now = 0;
    // Called with the machine whose simulation was just put in place.
    std::function<void(int machine)> onUse;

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
    bool dedicated = false;
    int people = 0;
    LinkFaults faults;
    std::multimap<double, Datagram> inFlight;
    std::map<std::pair<int, int>, FaultSchedule> links;
    std::map<std::pair<int, int>, double> lastReliable;
    int current = -1;
};

// The hash lines of the same game played on one machine: person p's record of tick t is
// script(p, t) from tick `inputDelay` on, empty before. `deaths` counts the craft shot
// down or crashed on the way.
std::vector<HashLine> ReferenceLines(const SimStart&, int inputDelay, const Script&, std::uint32_t ticks,
                                     int hashEvery, int& deaths);
