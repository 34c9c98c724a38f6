/*
 * Runs several NetGame machines in one process on a virtual clock of whole milliseconds. Send
 * routes each datagram through the FaultSchedule of its direction and queues every copy in
 * inFlight by arrival time. Step delivers what is due, tells the host of silenced joiners, lets
 * each running game Pass, and then ticks each machine whose own drifting clock has reached 10 ms,
 * feeding it its scripted record. Run and RunUntil repeat Step until a condition holds or a time
 * limit passes. ReferenceLines plays the same script on one SimState for comparison.
 */
#include "tests/netgame/game_network.h"

#include <algorithm>

#include "sim/game_tick.h"
#include "sim/round.h"
#include "tests/net/test_link.h"

GameNetwork::GameNetwork(int n, bool d, const LinkFaults& f, const NetGameConfig& config, Script s, const Level& l)
    : script(std::move(s)), base(config), level(l), dedicated(d), people(n), faults(f) {
    // The clock reads `now` by reference, so TimeMs follows every Step; the destructor unsets it.
    SetClock(&clock);
    const int count = people + dedicated;
    for (int m = 0; m < count; ++m) {
        machines.emplace_back();
        // Rates alternate around 1.0 by up to 0.5%: with count 4, machine 1 runs at 1.00125,
        // machine 2 at 0.9975 and machine 0 at exactly 1.0, so their ticks drift apart.
        machines.back().clockRate = 1.0 + 0.005 * (m % 2 ? 1 : -1) * m / count;
    }
    // Machine 0 is created first, and each joiner's Connect then reaches machines[0].game.
    for (int m = 0; m < count; ++m) Connect(m, "", 0);
}

NetGameConfig GameNetwork::ConfigFor(int m, const std::string& name) const {
    NetGameConfig config = base;
    // Machine 0 is the host, or the dedicated host; every other machine is a joiner.
    config.role = m > 0 ? NetRole::Joiner : dedicated ? NetRole::DedicatedHost : NetRole::Host;
    config.name = name.empty() ? "pilot" + std::to_string(m) : name;
    config.startWith = people;
    // Each machine records into a file of its own.
    if (!base.recordTo.empty()) config.recordTo = base.recordTo + "-" + std::to_string(m);
    return config;
}

// Machine m's game and its links to the host; a joiner connects.
void GameNetwork::Connect(int m, const std::string& name, std::uint32_t ipv4) {
    GameMachine& machine = machines[std::size_t(m)];
    machine.game = NetGame::Create(
        ConfigFor(m, name),
        NetOutput{[this, m](int peer, std::span<const std::uint8_t> bytes, bool reliable) { Send(m, peer, bytes, reliable); },
                  [this, m](int peer, CloseReason reason) { Send(m, peer, {}, true, true, reason); }},
        *machine.state, level);
    // The host has no link to itself.
    if (m == 0) return;
    for (int dir = 0; dir < 2; ++dir) {
        LinkFaults f = faults;
        // Each direction gets its own deterministic seed: with seed 41, machine 2 and dir 1 give
        // 41*131+4+1 = 5376.
        f.seed = faults.seed * 131 + std::uint64_t(m) * 2 + std::uint64_t(dir);
        links.emplace(dir ? std::pair(0, m) : std::pair(m, 0), FaultSchedule(f));
    }
    const LanAddress from{ipv4 ? ipv4 : 0xC0000200u + std::uint32_t(m), 28420};
    machines[0].game->OnEvent(LinkEvent{LinkEvent::Connected, m, {}, CloseReason::None, from});
    machines[std::size_t(m)].game->OnEvent(LinkEvent{LinkEvent::Connected, 0, {}, CloseReason::None, {}});
}

int GameNetwork::AddJoiner(const std::string& name, std::uint32_t ipv4) {
    // The output callbacks capture the index m rather than a reference, so growing machines here
    // leaves them valid.
    machines.emplace_back();
    const int m = int(machines.size()) - 1;
    Connect(m, name, ipv4);
    return m;
}

void GameNetwork::Silence(int m) { machines[std::size_t(m)].silentSince = now; }

GameNetwork::~GameNetwork() { SetClock(nullptr); }

void GameNetwork::Send(int from, int peer, std::span<const std::uint8_t> bytes, bool reliable, bool close,
                       CloseReason reason) {
    // In the star, a joiner's datagrams always go to machine 0, whatever peer it names.
    const int to = from == 0 ? peer : 0;
    // A connection made by hand (LinkEvent) has no machine behind it.
    if (to >= int(machines.size()) || machines[std::size_t(from)].stopped) return;
    if (machines[std::size_t(from)].silentSince >= 0 || machines[std::size_t(to)].silentSince >= 0) return;
    // The host knows a joiner by its machine number; a joiner knows the host as peer 0.
    const int fromPeer = to == 0 ? from : 0;
    std::array<double, 2> at;
    // n copies arrive, each at its time in `at`; 0 means the datagram is lost.
    const int n = ScheduleSend(links.at({from, to}), now, reliable, lastReliable[{from, to}], at);
    for (int i = 0; i < n; ++i)
        inFlight.emplace(at[i], Datagram{to, fromPeer, close, reason, {bytes.begin(), bytes.end()}});
}

void GameNetwork::Inject(int to, int fromPeer, std::vector<std::uint8_t> bytes) {
    // Skips the link's faults; the next Step delivers it, since its time is not after `now`.
    inFlight.emplace(now, Datagram{to, fromPeer, false, CloseReason::None, std::move(bytes)});
}

void GameNetwork::Step() {
    // The multimap keeps arrival order, and equal times keep the order they were queued in.
    while (!inFlight.empty() && inFlight.begin()->first <= now) {
        Datagram d = std::move(inFlight.begin()->second);
        inFlight.erase(inFlight.begin());
        if (machines[std::size_t(d.to)].silentSince >= 0) continue;
        machines[std::size_t(d.to)].game->OnEvent(
            d.close ? LinkEvent{LinkEvent::Disconnected, d.fromPeer, {}, d.reason, {}}
                    : LinkEvent{LinkEvent::Received, d.fromPeer, std::move(d.bytes), CloseReason::None, {}});
    }
    for (int m = 1; m < int(machines.size()); ++m) {
        GameMachine& silent = machines[std::size_t(m)];
        // `now` moves in whole steps from a whole silentSince, so this equality fires exactly once
        // per silenced machine.
        if (silent.silentSince >= 0 && now == silent.silentSince + EnetLink::SilentPeerMs) {
            machines[0].game->OnEvent(LinkEvent{LinkEvent::Disconnected, m, {}, CloseReason::None, {}});
        }
    }
    for (GameMachine& machine : machines)
        if (machine.silentSince < 0 && !machine.stopped) machine.game->Pass();
    for (int m = 0; m < int(machines.size()); ++m) {
        GameMachine& machine = machines[std::size_t(m)];
        machine.tickClock += machine.clockRate;
        // Ten of the machine's own milliseconds make one tick.
        if (machine.tickClock < 10) continue;
        machine.tickClock -= 10;
        NetGame& game = *machine.game;
        // The due time is consumed even when no tick is run, so a machine that starts ticking
        // later does not tick in a burst.
        if (!game.Ticking() || machine.silentSince >= 0 || machine.stopped) continue;
        if (beforeTick) beforeTick(m);
        // The record for the next tick that has none, as the loop would read it then. The
        // host numbers the people in the order their hellos came.
        machine.person = game.LocalPerson();
        PlayerInput record;
        if (machine.person >= 0)
            record = script(machine.person,
                            game.Source() ? game.Source()->Rollback().Input(machine.person).Confirmed() : machine.aloneTicks++);
        game.Tick(record);
        for (const HashLine& line : game.TakeHashLines()) machine.lines.push_back(line);
    }
    for (GameMachine& machine : machines)
        for (std::string& notice : machine.game->TakeNotices()) machine.notices.push_back(std::move(notice));
    now += 1;
}

void GameNetwork::Run(std::uint32_t ticks, double limitMs) {
    RunUntil(
        [&] {
            // Each machine is done once it has left the network game or has confirmed `ticks`
            // ticks.
            return std::all_of(machines.begin(), machines.end(), [&](const GameMachine& m) {
                const NetGame::Phase phase = m.game->CurrentPhase();
                return phase == NetGame::Phase::Ended || phase == NetGame::Phase::Alone ||
                       phase == NetGame::Phase::Local || m.silentSince >= 0 ||
                       (m.game->Source() && m.game->Source()->Rollback().FinalTick() >= ticks);
            });
        },
        limitMs);
}

bool GameNetwork::RunUntil(const std::function<bool()>& done, double limitMs) {
    const double end = now + limitMs;
    while (!done()) {
        if (now >= end) return false;
        Step();
    }
    return true;
}

std::vector<HashLine> ReferenceLines(const Level& level, const SimStart& start, int inputDelay, const Script& script,
                                     std::uint32_t ticks, int hashEvery, int& deaths) {
    SimState game;
    StartSimulation(game, level, start);
    deaths = 0;
    std::vector<HashLine> lines;
    std::uint32_t rounds = 0;
    for (std::uint32_t t = 0; t < ticks; ++t) {
        PlayerInput inputs[MaxPlayers] = {};
        for (int p = 0; p < start.players; ++p)
            if (t >= std::uint32_t(inputDelay)) inputs[p] = script(p, t);
        const bool wasOver = game.gameState == GameOver;
        bool dead[MaxCrafts];
        for (int i = 0; i < MaxCrafts; ++i) dead[i] = game.crafts[i].IsDead();
        GameTick(game, inputs);
        // Only crafts alive before the tick and dead after it are counted.
        for (int i = 0; i < game.craftCount; ++i) deaths += !dead[i] && game.crafts[i].IsDead();
        // A round-over line is written at the first tick that reaches GameOver, numbered from 1.
        if (!wasOver && game.gameState == GameOver)
            lines.push_back(HashLine{HashLine::RoundOver, ++rounds, t + 1, StateHash(game)});
        // With hashEvery 100, the pass where t is 99 writes a line for tick 100.
        if ((t + 1) % std::uint32_t(hashEvery) == 0) lines.push_back(HashLine{HashLine::Tick, 0, t + 1, StateHash(game)});
    }
    return lines;
}
