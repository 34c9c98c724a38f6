// Network games of the real simulation in one process, through links that delay, jitter,
// lose, duplicate and reorder: every machine must print the same hash lines as the same
// game played on one machine.
#include "netgame/net_game.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "sim/round.h"
#include "net/desync_report.h"
#include "tests/netgame/game_network.h"
#include "tests/netgame/net_game_fixture.h"
#include "tests/netgame/scripted_play.h"

namespace {
class NetGameTest : public NetGameFixture {
protected:
    // Plays `ticks` and checks every machine's lines against the game on one machine.
    static void PlayAndCompare(int people, bool dedicated, std::uint32_t ticks, std::uint64_t seed) {
        const NetGameConfig config = Config();
        GameNetwork net(people, dedicated, BadLink(seed), config, scriptedplay::Playing, simLevel);
        net.Run(ticks, ticks * 10.0 * 2);
        SimStart start;
        start.rules = RulesFromByte(config.rules);
        start.players = people;
        start.nextRoundDelay = dedicated ? config.nextRoundDelay : 0;
        int deaths = 0;
        const std::vector<HashLine> expected =
            ReferenceLines(simLevel, start, config.inputDelay, scriptedplay::Playing, ticks, config.hashEvery, deaths);
        int roundEnds = 0;
        for (const HashLine& line : expected) roundEnds += line.kind == HashLine::RoundOver;
        EXPECT_GT(deaths, 0) << "the run must see craft shot down";
        if (!dedicated) {
            EXPECT_GT(roundEnds, 0) << "the run must see a round end";
        }
        for (std::size_t m = 0; m < net.machines.size(); ++m) {
            SCOPED_TRACE("machine " + std::to_string(m));
            const GameMachine& machine = net.machines[m];
            ASSERT_EQ(machine.game->CurrentPhase(), NetGame::Phase::Playing) << machine.game->Status();
            ASSERT_GE(machine.lines.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const HashLine& a = machine.lines[i];
                const HashLine& b = expected[i];
                ASSERT_TRUE(a.kind == b.kind && a.round == b.round && a.tick == b.tick && a.hash == b.hash)
                    << "line " << i << ": kind " << a.kind << " round " << a.round << " tick " << a.tick << " hash "
                    << std::hex << a.hash << ", expected kind " << b.kind << " round " << std::dec << b.round
                    << " tick " << b.tick << " hash " << std::hex << b.hash;
            }
            const SessionStats& stats = machine.game->Source()->Rollback().Stats();
            std::printf("machine %zu: rollback depth 99th percentile %d, re-run ticks %llu, waited %llu\n", m,
                        stats.DepthPercentile(0.99), (unsigned long long)stats.rerunTicks,
                        (unsigned long long)stats.waitedTicks);
            EXPECT_GT(stats.rerunTicks, 0u) << "predictions must have failed";
        }
    }
};

// Random packets at the host, from a connection that is no joiner and a few from the
// joiner's own, change nothing: the game goes on as on one machine.
TEST_F(NetGameTest, RandomPacketsAtTheHostChangeNothing) {
    const NetGameConfig config = Config();
    GameNetwork net(2, false, BadLink(11), config, scriptedplay::Playing, simLevel);
    std::mt19937 random(5);
    for (std::uint32_t part = 1; part <= 4; ++part) {
        net.Run(part * 300, 20000);
        for (int i = 0; i < 100; ++i) {
            std::vector<std::uint8_t> bytes(random() % 64);
            for (std::uint8_t& b : bytes) b = std::uint8_t(random());
            if (i % 2) bytes.insert(bytes.begin(), NetProtocolVersion);
            net.Inject(0, i < 5 ? 1 : 7, bytes);  // the joiner is peer 1; 7 is nobody
        }
    }
    SimStart start;
    start.rules = RulesFromByte(config.rules);
    start.players = 2;
    int deaths = 0;
    const std::vector<HashLine> expected = ReferenceLines(simLevel, start, config.inputDelay, scriptedplay::Playing, 1200, config.hashEvery, deaths);
    for (const GameMachine& machine : net.machines) {
        ASSERT_EQ(machine.game->CurrentPhase(), NetGame::Phase::Playing) << machine.game->Status();
        ASSERT_GE(machine.lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(machine.lines[i].hash, expected[i].hash) << i;
    }
    EXPECT_GT(net.machines[0].game->Source()->Rollback().Stats().badPackets, 0u);
}

// One machine plays on a level that differs a little (its arena is smaller) from tick 500
// on: the first hash after it differs from the host's. That machine ends its game out of
// sync; the host drops it from the game and the other joiner plays on with the host, both
// told who was dropped. The host and the machine that went wrong both wrote their own state
// of that tick: their reports name the same first field that differs, whichever is read
// first.
TEST_F(NetGameTest, AMachineThatGoesWrongIsDroppedAndTheOthersPlayOn) {
    GameNetwork net(3, false, BadLink(13), Config(), scriptedplay::Playing, simLevel);
    Level smaller;
    testterrain::BuildHillyLevel(smaller);
    smaller.radius = simLevel.radius * 0.5f;
    net.beforeTick = [&](int m) {
        const RollbackSource* session = net.machines[2].game->Source();
        if (m == 2 && session && session->Rollback().CurrentTick() >= 500) net.State(2).level = &smaller;
    };
    net.Run(1500, 40000);
    const NetGame& wrong = *net.machines[2].game;
    ASSERT_EQ(wrong.CurrentPhase(), NetGame::Phase::Ended);
    const std::string ended = wrong.Status();
    ASSERT_TRUE(ended.starts_with("Out of sync at tick ")) << ended;
    const std::string dropped =
        "pilot2 was dropped: out of sync at tick " + ended.substr(std::string("Out of sync at tick ").size());
    for (int m : {0, 1}) {
        SCOPED_TRACE("machine " + std::to_string(m));
        EXPECT_EQ(net.machines[std::size_t(m)].game->CurrentPhase(), NetGame::Phase::Playing);
        EXPECT_TRUE(Has(net.machines[std::size_t(m)].notices, dropped));
        EXPECT_GE(net.machines[std::size_t(m)].game->Source()->Rollback().FinalTick(), 1500u);
    }
    int compared = 0;
    for (const HashLine& a : net.machines[0].lines)
        for (const HashLine& b : net.machines[1].lines)
            if (a.kind == b.kind && a.tick == b.tick) {
                EXPECT_EQ(a.hash, b.hash) << "tick " << a.tick;
                ++compared;
            }
    EXPECT_GE(compared, 15);

    std::vector<std::vector<std::string>> states;
    for (int m : {0, 2}) {
        const std::string& path = net.machines[std::size_t(m)].game->ReportPath();
        std::ifstream report(path);
        std::string first;
        std::getline(report, first);
        EXPECT_EQ(first, ended) << path;
        std::string error;
        states.emplace_back();
        EXPECT_TRUE(ReadDesyncState(path, states.back(), error)) << error;
        std::remove(path.c_str());
    }
    EXPECT_NE(net.machines[0].game->ReportPath().find("-dropped-person-" + std::to_string(wrong.LocalPerson() + 1)),
              std::string::npos);
    ASSERT_FALSE(states[0].empty());
    ASSERT_FALSE(states[1].empty());
    const std::vector<std::string> fromHost = DifferingFields(states[0], states[1]);
    const std::vector<std::string> fromIt = DifferingFields(states[1], states[0]);
    ASSERT_FALSE(fromHost.empty());
    EXPECT_EQ(fromHost.front(), fromIt.front());
    EXPECT_EQ(fromHost.size(), fromIt.size());
    std::printf("first differing field %s, %zu fields differ\n", fromHost.front().c_str(), fromHost.size());
}

TEST_F(NetGameTest, TwoPeopleAgreeWithTheGameOnOneMachine) { PlayAndCompare(2, false, 3000, 3); }

TEST_F(NetGameTest, EightPeopleAgreeWithTheGameOnOneMachine) { PlayAndCompare(8, false, 2500, 8); }

TEST_F(NetGameTest, ADedicatedHostAndTwoJoinersAgree) { PlayAndCompare(2, true, 2000, 5); }
}  // namespace
