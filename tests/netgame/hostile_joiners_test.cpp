// Joiners that misbehave, in one process on the virtual clock: each is dropped, or its
// connection closed, and the host and the others play on with the same hash lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "codec/byte_writer.h"
#include "sim/seats.h"
#include "netgame/host.h"
#include "tests/netgame/game_network.h"
#include "tests/netgame/net_game_fixture.h"
#include "tests/netgame/scripted_play.h"

namespace {
using Phase = NetGame::Phase;

class HostileJoiners : public NetGameFixture {
protected:
    static Phase PhaseOf(const GameNetwork& net, int m) { return net.machines[std::size_t(m)].game->CurrentPhase(); }

    static std::uint32_t FinalTick(const GameNetwork& net, int m) {
        const RollbackSource* sim = net.machines[std::size_t(m)].game->Source();
        return sim ? sim->Rollback().FinalTick() : 0;
    }

    static bool Said(const GameNetwork& net, int m, const std::string& text) {
        return Has(net.machines[std::size_t(m)].notices, text);
    }

    // Machines `a` and `b` print the same lines past `tick`, at least `atLeast` of them.
    static void SameLinesAfter(const GameNetwork& net, int a, int b, std::uint32_t tick, int atLeast) {
        int compared = 0;
        for (const HashLine& x : net.machines[std::size_t(a)].lines)
            for (const HashLine& y : net.machines[std::size_t(b)].lines)
                if (x.tick > tick && x.kind == y.kind && x.tick == y.tick) {
                    EXPECT_EQ(x.hash, y.hash) << "machines " << a << " and " << b << " at tick " << x.tick;
                    ++compared;
                }
        EXPECT_GE(compared, atLeast) << "machines " << a << " and " << b;
    }

    static void RemoveReports(const GameNetwork& net) {
        for (const GameMachine& m : net.machines)
            if (!m.game->ReportPath().empty()) std::remove(m.game->ReportPath().c_str());
    }
};

// A hostile host's late start at a tick near 2^32 ends the join at once with an error,
// instead of leaving the joiner waiting (or, read, looping) for ever.
TEST_F(HostileJoiners, ALateStartPastTheLastTickEndsTheJoinWithAnError) {
    GameNetwork net(3, false, BadLink(41), Config(), scriptedplay::Playing, simLevel);
    std::vector<std::uint8_t> bytes;
    ByteWriter w(bytes);
    w.U8(NetProtocolVersion);
    w.U8(std::uint8_t(MessageIndex<LateStartMsg>() + 1));
    w.U8(0);               // the receiver's place
    w.Var(0xFFFFFF80u);    // its tick
    net.Inject(1, 0, bytes);
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, 1) == Phase::Ended; }, 50));
    EXPECT_EQ(net.machines[1].game->Status(), DamagedHostText);
}

// The host's state is the truth of its game: a joiner whose hash differs from it, or that
// says it is out of sync, is dropped with its report, told why, and every other machine
// plays on, told who was dropped. Two joiners that disagree at one tick cannot both be
// the one that went wrong: the game ends everywhere, as it always did.
TEST_F(HostileJoiners, AJoinerThatDisagreesIsDroppedAndTheOthersPlayOn) {
    struct Case {
        const char* what;
        bool saysOutOfSync;
        std::vector<int> from;
        bool ends;
    };
    const std::vector<Case> cases = {
        {"a wrong hash from one joiner", false, {2}, false},
        {"an out-of-sync message from one joiner", true, {2}, false},
        {"wrong hashes from two joiners at one tick", false, {2, 3}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameNetwork net(4, false, BadLink(43), Config(), scriptedplay::Playing, simLevel);
        net.Run(300, 20000);
        const std::uint32_t tick = FinalTick(net, 0) / 10 * 10;
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(c.saysOutOfSync ? WriteMessage(OutOfSyncMsg{tick}, bytes)
                                    : WriteMessage(HashMsg{tick, 0x0123456789ABCDEFull}, bytes));
        for (const int m : c.from) net.Inject(0, m, bytes);
        const std::string outOfSync = "Out of sync at tick " + std::to_string(tick);
        if (c.ends) {
            ASSERT_TRUE(net.RunUntil(
                [&] {
                    for (int m = 0; m < 4; ++m)
                        if (PhaseOf(net, m) != Phase::Ended) return false;
                    return true;
                },
                2000));
            EXPECT_EQ(net.machines[0].game->Status(), outOfSync);
            RemoveReports(net);
            continue;
        }
        const std::string dropped = "pilot2 was dropped: out of sync at tick " + std::to_string(tick);
        ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, 2) == Phase::Ended && Said(net, 1, dropped); }, 2000));
        EXPECT_EQ(net.machines[2].game->Status(), outOfSync);
        EXPECT_TRUE(Said(net, 0, dropped));
        EXPECT_TRUE(Said(net, 3, dropped));
        const std::string& report = net.machines[0].game->ReportPath();
        EXPECT_NE(report.find("desync-tick-" + std::to_string(tick) + "-dropped-person-"), std::string::npos) << report;
        EXPECT_TRUE(std::ifstream(report).good()) << report;

        net.Run(tick + 600, 20000);
        for (const int m : {0, 1, 3}) EXPECT_EQ(PhaseOf(net, m), Phase::Playing) << m;
        SameLinesAfter(net, 0, 1, tick, 5);
        SameLinesAfter(net, 0, 3, tick, 5);
        RemoveReports(net);
    }
}

// A joiner whose link stays up but whose input stops, whether it played or had just come
// and been sent the game, is dropped 5 s after the game began to wait for it: every
// machine says "NAME stopped sending", a pilot takes the craft, and the others play on.
TEST_F(HostileJoiners, AJoinerWhoseInputStopsIsDroppedAfterFiveSeconds) {
    struct Case {
        const char* what;
        bool cameLate;
    };
    for (const Case c : {Case{"one who played", false}, Case{"one who came and went quiet", true}}) {
        SCOPED_TRACE(c.what);
        GameNetwork net(3, false, BadLink(47), Config(), scriptedplay::Playing, simLevel);
        net.Run(300, 20000);
        const int quiet = c.cameLate ? net.AddJoiner() : 2;
        net.Stop(quiet);
        const double stoppedAt = net.now;
        const std::string name = "pilot" + std::to_string(quiet);
        const std::string said = name + " stopped sending";
        ASSERT_TRUE(net.RunUntil([&] { return Said(net, 0, said); }, 10000));
        EXPECT_GT(net.now - stoppedAt, 5000);
        EXPECT_LT(net.now - stoppedAt, 6000);
        const std::uint32_t at = FinalTick(net, 0);
        net.Run(at + 300, 10000);
        EXPECT_TRUE(Said(net, 1, said));
        if (!c.cameLate) {
            EXPECT_EQ(PhaseOf(net, quiet), Phase::Ended);
            EXPECT_EQ(net.machines[std::size_t(quiet)].game->Status(),
                      "The host dropped this machine: its input stopped coming");
        }
        const int person = int(std::find(net.machines[1].game->Names().begin(), net.machines[1].game->Names().end(), "") -
                               net.machines[1].game->Names().begin());
        for (const int m : {0, 1}) {
            EXPECT_EQ(PhaseOf(net, m), Phase::Playing) << m;
            if (!c.cameLate) {
                EXPECT_FALSE(FlownByPerson(net.State(m), person)) << m;
            }
        }
        SameLinesAfter(net, 0, 1, at, 2);
    }
}

// Connections that never say hello hold no place for long, and one address holds at most
// a few: one more is refused at once, a joiner among them too, until the silent ones are
// closed 5 s after they came.
TEST_F(HostileJoiners, ConnectionsThatSayNoHelloAndTooManyFromOneAddress) {
    GameNetwork net(2, false, BadLink(53), Config(), scriptedplay::Playing, simLevel);
    net.Run(100, 20000);
    const Host& host = static_cast<const Host&>(*net.machines[0].game);
    const std::uint32_t stranger = 0xC6336407;  // 198.51.100.7
    const double cameAt = net.now;
    for (int peer = 50; peer <= 50 + MostConnectionsPerAddress; ++peer)
        net.machines[0].game->OnEvent(LinkEvent{LinkEvent::Connected, peer, {}, CloseReason::None, {stranger, 40000}});
    for (int peer = 50; peer < 50 + MostConnectionsPerAddress; ++peer) EXPECT_EQ(host.StateOf(peer), JoinerState::Connected);
    EXPECT_EQ(host.StateOf(50 + MostConnectionsPerAddress), JoinerState::Gone);
    const int refused = net.AddJoiner("", stranger);
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, refused) == Phase::Ended; }, 1000));
    EXPECT_EQ(net.machines[std::size_t(refused)].game->Status(), TooManyConnectionsText);

    ASSERT_TRUE(net.RunUntil([&] { return host.StateOf(50) == JoinerState::Gone; }, 6000));
    EXPECT_GE(net.now - cameAt, 5000);
    EXPECT_LT(net.now - cameAt, 5100);
    for (int peer = 50; peer < 50 + MostConnectionsPerAddress; ++peer) EXPECT_EQ(host.StateOf(peer), JoinerState::Gone);
    const int taken = net.AddJoiner("", stranger);
    ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, taken) == Phase::Playing; }, 3000));
    EXPECT_EQ(PhaseOf(net, 1), Phase::Playing);
}

// Names as every machine shows them: never blank, never "You", and each one in a game once.
TEST_F(HostileJoiners, EveryMachineShowsNamesThatAreNeverBlankNorYouAndUnique) {
    GameNetwork net(2, false, BadLink(59), Config(), scriptedplay::Playing, simLevel);
    net.Run(200, 20000);
    std::vector<int> late;
    for (const char* name : {"pilot1", "   ", "you", " PILOT1 "}) {
        late.push_back(net.AddJoiner(name));
        ASSERT_TRUE(net.RunUntil([&] { return PhaseOf(net, late.back()) == Phase::Playing; }, 3000)) << name;
    }
    net.Run(FinalTick(net, 0) + 100, 5000);
    const std::vector<std::string> expected{"pilot0", "pilot1", "pilot1 2", "Player 4", "Player 5", "PILOT1 3", "", ""};
    for (const int m : {0, 1, late.front(), late.back()}) EXPECT_EQ(net.machines[std::size_t(m)].game->Names(), expected) << m;
}
}  // namespace
