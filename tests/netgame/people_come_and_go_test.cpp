// People who come to a network game while it runs, and people who leave it, in one process
// through bad links: every machine that plays on keeps printing the same hash lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "sim/round.h"
#include "sim/players.h"
#include "sim/sim_state.h"
#include "netgame/host.h"
#include "netgame/joiner.h"
#include "tests/netgame/game_network.h"
#include "tests/netgame/net_game_fixture.h"
#include "tests/netgame/scripted_play.h"

namespace {
using Phase = NetGame::Phase;

class PeopleComeAndGo : public NetGameFixture {
protected:
    static Phase PhaseOf(const GameNetwork& net, int m) { return net.machines[std::size_t(m)].game->CurrentPhase(); }

    static std::uint32_t FinalTick(const GameNetwork& net, int m) {
        const RollbackSource* sim = net.machines[std::size_t(m)].game->Source();
        return sim ? sim->Rollback().FinalTick() : 0;
    }

    // The lines of machine `b` that machine `a` has too (the same kind, round and tick)
    // must have the same hash; returns how many were compared.
    static int CompareLines(const std::vector<HashLine>& a, const std::vector<HashLine>& b) {
        int compared = 0;
        for (const HashLine& y : b)
            for (const HashLine& x : a)
                if (x.kind == y.kind && x.round == y.round && x.tick == y.tick) {
                    EXPECT_EQ(x.hash, y.hash) << "kind " << x.kind << " round " << x.round << " tick " << x.tick;
                    ++compared;
                }
        return compared;
    }
};

// Tick of the first record of `person` kept on machine m that says they left.
std::uint32_t FirstLeftTick(const GameNetwork& net, int m, int person) {
    const InputQueue& q = net.machines[std::size_t(m)].game->Source()->Rollback().Input(person);
    for (std::uint32_t t = q.Confirmed() > InputQueue::History ? q.Confirmed() - InputQueue::History + 1 : 0;
         t < q.Confirmed(); ++t)
        if (q.Has(t) && (q.Record(t).commands & InputLeft)) return t;
    return InputQueue::NoTick;
}

// A person whose machine goes silent in a Classic round: the host hears of it 2 s later,
// and from a tick it chooses their craft is flown by a pilot on every machine; the game
// plays on, on every machine as on one machine where that person's records say so from
// that tick on.
TEST_F(PeopleComeAndGo, APersonWhoGoesSilentIsFlownByAPilotFromTheSameTickEverywhere) {
    NetGameConfig config = Config();
    config.rules = RulesByte(RoundRules{ClassicMode, 1});
    GameNetwork net(3, false, BadLink(21), config, scriptedplay::Playing, simLevel);
    net.Run(700, 20000);
    const int person = net.machines[2].game->LocalPerson();
    net.Silence(2);
    ASSERT_TRUE(net.RunUntil([&] { return Has(net.machines[0].notices, "pilot2 left"); }, 3000));
    EXPECT_EQ(net.machines[0].game->Names()[std::size_t(person)], "");
    const std::uint32_t left = FirstLeftTick(net, 0, person);
    ASSERT_NE(left, InputQueue::NoTick);
    EXPECT_GT(left, 650u);
    ASSERT_TRUE(net.RunUntil([&] { return FinalTick(net, 1) > left + 50; }, 5000));
    EXPECT_EQ(FirstLeftTick(net, 1, person), left);
    EXPECT_TRUE(Has(net.machines[1].notices, "pilot2 left"));
    for (int m = 0; m < 2; ++m) {
        EXPECT_EQ(net.State(m).skirmishPilots[person].craft, person) << "machine " << m;
        EXPECT_FALSE(FlownByPerson(net.State(m), person));
    }

    const std::uint32_t ticks = 2500;  // past a round start, where the pilot keeps the craft
    net.Run(ticks, 60000);
    const Script withLeft = [left, person](int p, std::uint32_t t) {
        return p == person && t >= left ? PlayerInput{0, 0, 0, 0, InputLeft, 0} : scriptedplay::Playing(p, t);
    };
    SimStart start;
    start.rules = RulesFromByte(config.rules);
    start.players = 3;
    int deaths = 0;
    const std::vector<HashLine> expected = ReferenceLines(simLevel, start, config.inputDelay, withLeft, ticks, config.hashEvery, deaths);
    for (int m = 0; m < 2; ++m) {
        SCOPED_TRACE("machine " + std::to_string(m));
        const GameMachine& machine = net.machines[std::size_t(m)];
        ASSERT_EQ(machine.game->CurrentPhase(), Phase::Playing) << machine.game->Status();
        ASSERT_GE(machine.lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(machine.lines[i].tick, expected[i].tick) << i;
            ASSERT_EQ(machine.lines[i].hash, expected[i].hash) << "line " << i << " at tick " << expected[i].tick;
        }
    }
    EXPECT_EQ(net.State(0).roundRules.mode, SkirmishMode) << "the run must reach the next round";
    EXPECT_EQ(net.State(0).skirmishPilots[person].craft, person);
}

// A person who comes in the middle of a round gets the host's state, watches the leading
// craft, and is seated at the next round start; from where it started its hash lines are
// the other machines', round numbers included.
TEST_F(PeopleComeAndGo, APersonWhoComesDuringARoundFliesFromTheNextInStep) {
    GameNetwork net(2, false, BadLink(23), Config(), scriptedplay::Playing, simLevel);
    net.Run(500, 20000);
    const int late = net.AddJoiner();
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, late) == Phase::Playing; }, 3000));
    const NetGame& game = *net.machines[std::size_t(late)].game;
    EXPECT_EQ(game.LocalPerson(), 2);
    EXPECT_GE(FinalTick(net, late), 500u);
    EXPECT_EQ(game.Status(), "Watching: you fly from the next round");
    EXPECT_TRUE(Has(net.machines[0].notices, "pilot2 joined"));
    EXPECT_TRUE(Has(net.machines[1].notices, "pilot2 joined"));
    EXPECT_EQ(net.State(late).playerCount, 2);
    EXPECT_FALSE(FlownByPerson(net.State(late), 2));

    // The host gives the round up at tick 1000 and starts the next soon after.
    net.Run(2000, 60000);
    for (int m = 0; m <= late; ++m) {
        SCOPED_TRACE("machine " + std::to_string(m));
        ASSERT_EQ(PhaseOf(net, m), Phase::Playing) << net.machines[std::size_t(m)].game->Status();
        EXPECT_EQ(net.State(m).playerCount, 3);
        EXPECT_TRUE(FlownByPerson(net.State(m), 2));
    }
    EXPECT_EQ(game.Status(), "");
    EXPECT_EQ(std::count(net.machines[std::size_t(late)].notices.begin(), net.machines[std::size_t(late)].notices.end(),
                         SeatedText),
              1);
    const std::vector<HashLine>& lines = net.machines[std::size_t(late)].lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_GT(lines.front().tick, 500u);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const HashLine& l) {
        return l.kind == HashLine::RoundOver && l.round == 1;
    })) << "the first round's end, which the late machine saw";
    EXPECT_GE(CompareLines(net.machines[0].lines, lines), int(lines.size()));
    EXPECT_GE(CompareLines(net.machines[0].lines, net.machines[1].lines), 20);
}

// The host's connection to each joiner and the joiner's to the host go through their
// states in order: one who was in at the start plays at once; one who comes late is
// greeted, sent the state, and plays once the host hears from it in the game; one who goes
// silent is gone, and the host that leaves leaves the joiner's link gone.
TEST_F(PeopleComeAndGo, TheHostAndTheJoinersFollowEachConnectionThroughItsStates) {
    GameNetwork net(2, false, BadLink(29), Config(), scriptedplay::Playing, simLevel);
    const Host& host = static_cast<const Host&>(*net.machines[0].game);
    net.Run(300, 20000);
    EXPECT_EQ(host.StateOf(1), JoinerState::Playing);
    EXPECT_EQ(static_cast<const Joiner&>(*net.machines[1].game).State(), HostState::Playing);

    const int late = net.AddJoiner();
    const Joiner& joiner = static_cast<const Joiner&>(*net.machines[std::size_t(late)].game);
    EXPECT_EQ(host.StateOf(late), JoinerState::Connected);
    EXPECT_EQ(joiner.State(), HostState::Greeted);
    std::vector<JoinerState> seen{JoinerState::Connected};
    std::vector<HostState> links{HostState::Greeted};
    ASSERT_TRUE(net.RunUntil(
        [&] {
            if (host.StateOf(late) != seen.back()) seen.push_back(host.StateOf(late));
            if (joiner.State() != links.back()) links.push_back(joiner.State());
            return host.StateOf(late) == JoinerState::Playing && joiner.State() == HostState::Playing;
        },
        5000));
    EXPECT_EQ(seen, (std::vector<JoinerState>{JoinerState::Connected, JoinerState::StateSent, JoinerState::Playing}));
    EXPECT_EQ(links, (std::vector<HostState>{HostState::Greeted, HostState::Receiving, HostState::Playing}));

    net.Silence(late);
    ASSERT_TRUE(net.RunUntil([&] { return host.StateOf(late) == JoinerState::Gone; }, 5000));
    EXPECT_TRUE(Has(net.machines[0].notices, "pilot2 left"));
    EXPECT_EQ(host.StateOf(1), JoinerState::Playing);

    net.machines[0].game->Leave();
    ASSERT_TRUE(net.RunUntil([&] { return static_cast<const Joiner&>(*net.machines[1].game).State() == HostState::Gone; }, 5000));
    EXPECT_EQ(host.StateOf(1), JoinerState::Gone);
}

// The host quits while the standings show: the joiner that flew plays on alone in the same
// game, whose next round starts when it lets go of fire; one that came during the standings
// and only watched starts a game of one at once.
TEST_F(PeopleComeAndGo, WhenTheHostLeavesEachJoinerPlaysOnAlone) {
    // The host gives the round up at tick 1000 and lets the standings be until 1100.
    const Script script = [](int p, std::uint32_t t) {
        PlayerInput in = scriptedplay::Playing(p, t);
        if (p == 0 && t % 6000 >= 1000 && t % 6000 < 1050) in.buttons &= std::uint8_t(~InputFire);
        return in;
    };
    GameNetwork net(2, false, BadLink(25), Config(), script, simLevel);
    net.Run(1005, 20000);
    const int watcher = net.AddJoiner();
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, watcher) == Phase::Playing; }, 300));
    ASSERT_EQ(net.State(0).gameState, GameOver);
    const int players = net.State(1).playerCount;
    net.machines[0].game->Leave();
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, 1) == Phase::Alone && PhaseOf(net, watcher) == Phase::Local; },
                             2000));
    for (int m : {1, watcher}) EXPECT_TRUE(Has(net.machines[std::size_t(m)].notices, HostLeftText)) << m;
    EXPECT_EQ(net.machines[1].game->Status(), HostLeftText);
    EXPECT_EQ(net.State(watcher).playerCount, 1);
    EXPECT_EQ(net.State(watcher).gameState, Countdown);

    // Alone, the round's standings wait for this machine's Fire; let go, the next round of
    // the same game starts, and the hash lines go on.
    EXPECT_EQ(net.State(1).gameState, GameOver);
    const std::size_t lines = net.machines[1].lines.size();
    ASSERT_TRUE(net.RunUntil([&] { return net.State(1).gameState != GameOver; }, 5000));
    EXPECT_EQ(PhaseOf(net, 1), Phase::Alone);
    EXPECT_EQ(net.State(1).playerCount, players);
    EXPECT_EQ(net.machines[1].game->LocalPerson(), 1);
    EXPECT_EQ(net.State(1).gameState, Countdown);
    EXPECT_EQ(net.machines[1].game->Status(), "");
    net.RunUntil([] { return false; }, 2000);
    EXPECT_GT(net.machines[1].lines.size(), lines);
}

// A dedicated host that everyone has left runs nothing and waits; the next person starts a
// new game with it, in step.
TEST_F(PeopleComeAndGo, ADedicatedHostThatEveryoneLeftWaitsForTheNext) {
    GameNetwork net(1, true, BadLink(27), Config(), scriptedplay::Playing, simLevel);
    net.Run(400, 20000);
    net.machines[1].game->Leave();
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, 0) == Phase::Gathering; }, 2000));
    EXPECT_TRUE(Has(net.machines[0].notices, "pilot1 left"));
    EXPECT_EQ(net.machines[0].game->Status(), "Waiting for players: 0 of 1");
    const std::size_t before = net.machines[0].lines.size();
    net.RunUntil([] { return false; }, 1000);
    EXPECT_EQ(PhaseOf(net, 0), Phase::Gathering);
    EXPECT_EQ(net.machines[0].lines.size(), before) << "no tick runs while nobody plays";

    const int next = net.AddJoiner();
    net.Run(800, 20000);
    ASSERT_EQ(PhaseOf(net, 0), Phase::Playing);
    ASSERT_EQ(PhaseOf(net, next), Phase::Playing);
    const std::vector<HashLine> again(net.machines[0].lines.begin() + std::ptrdiff_t(before), net.machines[0].lines.end());
    const std::vector<HashLine>& theirs = net.machines[std::size_t(next)].lines;
    ASSERT_GE(again.size(), 8u);
    ASSERT_GE(theirs.size(), again.size());
    for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].hash, theirs[i].hash) << "tick " << again[i].tick;
}

// On a dedicated host, a person who comes after another has gone takes the place that was
// freed, whose craft a pilot flies until then: the one who stayed is told, the newcomer
// watches, and the next round start seats them in that place; every machine stays in step.
TEST_F(PeopleComeAndGo, ANewcomerTakesThePlaceOfOneWhoLeft) {
    GameNetwork net(2, true, BadLink(31), Config(), scriptedplay::Playing, simLevel);
    net.Run(600, 20000);
    const int gone = net.machines[1].game->LocalPerson() == 1 ? 1 : 2;
    const int stayed = 3 - gone;
    const std::string goneName = "pilot" + std::to_string(gone);
    net.Silence(gone);
    ASSERT_TRUE(net.RunUntil([&] { return Has(net.machines[std::size_t(stayed)].notices, goneName + " left"); }, 5000));

    const int late = net.AddJoiner();
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, late) == Phase::Playing; }, 5000));
    const NetGame& game = *net.machines[std::size_t(late)].game;
    EXPECT_EQ(game.LocalPerson(), 1);
    EXPECT_EQ(game.Names()[1], "pilot" + std::to_string(late));
    EXPECT_TRUE(Has(net.machines[std::size_t(stayed)].notices, "pilot" + std::to_string(late) + " joined"));
    EXPECT_EQ(game.Status(), "Watching: you fly from the next round");

    ASSERT_TRUE(net.RunUntil([&] { return game.Status().empty(); }, 300000)) << game.Status();
    net.Run(FinalTick(net, 0) + 500, 60000);
    for (int m : {0, stayed, late}) {
        SCOPED_TRACE("machine " + std::to_string(m));
        ASSERT_EQ(PhaseOf(net, m), Phase::Playing) << net.machines[std::size_t(m)].game->Status();
        EXPECT_EQ(net.State(m).playerCount, 2);
        EXPECT_TRUE(FlownByPerson(net.State(m), 1));
    }
    EXPECT_GE(CompareLines(net.machines[0].lines, net.machines[std::size_t(stayed)].lines), 20);
    const std::vector<HashLine>& lines = net.machines[std::size_t(late)].lines;
    EXPECT_GE(CompareLines(net.machines[0].lines, lines), int(lines.size()));
}
}  // namespace
