// Network games of the real simulation in one process, through links that delay, jitter,
// lose, duplicate and reorder: every machine must print the same hash lines as the same
// game played on one machine.
#include "netgame/net_game.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "game/round.h"
#include "terrain/terrain.h"
#include "tests/combat/sim_harness.h"
#include "tests/netgame/game_network.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
// 100 ms round trip, ±20 ms jitter, 5 % loss, some duplicates and reordering.
LinkFaults BadLink(std::uint64_t seed) {
    LinkFaults f;
    f.delayMs = 50;
    f.jitterMs = 20;
    f.loss = 0.05;
    f.duplicate = 0.02;
    f.reorder = 0.02;
    f.seed = seed;
    return f;
}

std::uint32_t Mix(std::uint32_t k) {
    k = (k ^ (k >> 16)) * 0x45D9F3Bu;
    return k ^ (k >> 16);
}

// A person at play: the pointer and the buttons change every fifth of a second, the
// pointer drifting a little in between; the host gives the round up at 10 s and starts
// the next one by letting go of Fire a second later.
PlayerInput Playing(int person, std::uint32_t tick) {
    const std::uint32_t k = Mix(tick / 20 * 8 + std::uint32_t(person) + 1);
    PlayerInput in;
    in.cursorX = std::int16_t(int(k % 501) - 250 + int(tick % 20));
    in.cursorY = std::int16_t(int((k >> 9) % 301) - 150);
    in.buttons = std::uint8_t(((k >> 18) & 1 ? InputFire : 0) | ((k >> 19) % 4 == 0 ? InputAltFire : 0) |
                              ((k >> 21) & 1 ? InputBoost : 0));
    in.rules = RulesByte(RoundRules{SkirmishMode, 2});
    if (person == 0 && tick == 1000) in.commands = InputForfeit;
    if (person == 0 && tick >= 1050 && tick < 1150) in.buttons = tick < 1100 ? InputFire : 0;
    return in;
}

class NetGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        testterrain::BuildHillyLevel(terrain);
    }
    void TearDown() override { ReleaseSimulation(); }

    static NetGameConfig Config() {
        NetGameConfig c;
        c.rules = RulesByte(RoundRules{SkirmishMode, 2});
        c.world = 0x5eed;
        c.hashEvery = 100;
        c.nextRoundDelay = 300;
        c.reportFolder = ::testing::TempDir();
        return c;
    }

    // Plays `ticks` and checks every machine's lines against the game on one machine.
    static void PlayAndCompare(int people, bool dedicated, std::uint32_t ticks, std::uint64_t seed) {
        const NetGameConfig config = Config();
        GameNetwork net(people, dedicated, BadLink(seed), config, Playing);
        net.Run(ticks, ticks * 10.0 * 2);
        SimStart start;
        start.rules = RulesFromByte(config.rules);
        start.players = people;
        start.nextRoundDelay = dedicated ? config.nextRoundDelay : 0;
        int deaths = 0;
        const std::vector<HashLine> expected =
            ReferenceLines(start, config.inputDelay, Playing, ticks, config.hashEvery, deaths);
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
            const SessionStats& stats = machine.game->Sim()->Session().Stats();
            std::printf("machine %zu: rollback depth 99th percentile %d, re-run ticks %llu, waited %llu\n", m,
                        stats.DepthPercentile(0.99), (unsigned long long)stats.rerunTicks,
                        (unsigned long long)stats.waitedTicks);
            EXPECT_GT(stats.rerunTicks, 0u) << "predictions must have failed";
        }
    }
};

TEST_F(NetGameTest, TwoPeopleAgreeWithTheGameOnOneMachine) { PlayAndCompare(2, false, 3000, 3); }

TEST_F(NetGameTest, EightPeopleAgreeWithTheGameOnOneMachine) { PlayAndCompare(8, false, 2500, 8); }

TEST_F(NetGameTest, ADedicatedHostAndTwoJoinersAgree) { PlayAndCompare(2, true, 2000, 5); }
}  // namespace
