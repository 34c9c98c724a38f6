// Joiners a host cannot take, over real ENet on 127.0.0.1 (ports chosen by the system,
// every loop bounded in time): both sides say why; and a host found by a machine looking
// for games, with the people in it now. Nothing here broadcasts.
#include "netgame/joiner.h"
#include "netgame/net_game.h"

#include "sim/sim_state.h"
#include "net/lan_finder.h"
#include "program/net_loop.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

namespace {
struct Machine {
    std::unique_ptr<EnetLink> link;
    std::unique_ptr<SimState> state = std::make_unique<SimState>();  // never started here
    std::unique_ptr<NetGame> game;
    std::vector<std::string> notices;
};

Machine Make(NetRole role, std::uint64_t build, int maxClients, std::uint16_t hostPort, const std::string& name) {
    Machine m;
    std::string error;
    m.link = role == NetRole::Joiner ? EnetLink::Join("127.0.0.1", hostPort, error)
                                     : EnetLink::Host("127.0.0.1", 0, maxClients, error);
    EXPECT_TRUE(m.link) << error;
    NetGameConfig config;
    config.role = role;
    config.name = name;
    config.build = build;
    config.world = 1;
    m.game = NetGame::Create(config, LinkOutput(*m.link), *m.state, NoLevel);
    return m;
}

// Pumps every machine until `done` or 5 s pass.
bool PumpUntil(std::vector<Machine>& machines, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        for (Machine& m : machines) {
            PumpLink(*m.link, *m.game);
            for (std::string& n : m.game->TakeNotices()) m.notices.push_back(n);
            m.link->Flush();
        }
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST(NetGameLink, AJoinerOfAnotherBuildIsRefusedAndBothSidesSayWhy) {
    std::vector<Machine> machines;
    machines.push_back(Make(NetRole::Host, 100, 7, 0, "host"));
    machines.push_back(Make(NetRole::Joiner, 101, 0, machines[0].link->Port(), "ann"));
    ASSERT_TRUE(PumpUntil(machines, [&] { return machines[1].game->CurrentPhase() == NetGame::Phase::Ended; }));
    EXPECT_EQ(machines[1].game->Status(), "This host runs another version of Corvelane");
    EXPECT_TRUE(Has(machines[0].notices, "ann was refused: This host runs another version of Corvelane"));
    EXPECT_EQ(machines[0].game->Names(), std::vector<std::string>{"host"});
    EXPECT_EQ(machines[0].game->CurrentPhase(), NetGame::Phase::Gathering);
}

// A join to a port where no game runs gives up within the wait and says so, with an exit
// status of failure; a host that was there and went away is another message.
TEST(NetGameLink, AJoinThatNobodyAnswersSaysSoWithinTheWait) {
    // A port that was free a moment ago: nobody listens on it now.
    std::string error;
    std::uint16_t port = 0;
    {
        std::unique_ptr<EnetLink> probe = EnetLink::Host("127.0.0.1", 0, 1, error);
        ASSERT_TRUE(probe) << error;
        port = probe->Port();
    }
    std::vector<Machine> machines;
    machines.push_back(Make(NetRole::Joiner, 100, 0, port, "ann"));
    NetGameConfig config;
    config.role = NetRole::Joiner;
    config.world = 1;
    config.hostAddress = "127.0.0.1:" + std::to_string(port);
    config.answerWaitMs = 300;
    machines[0].game = NetGame::Create(config, LinkOutput(*machines[0].link), *machines[0].state, NoLevel);
    EXPECT_EQ(static_cast<const Joiner&>(*machines[0].game).State(), HostState::Connecting);
    // Measured by the clock the joiner waits by, in its whole milliseconds.
    const std::uint32_t start = TimeMs();
    ASSERT_TRUE(PumpUntil(machines, [&] { return machines[0].game->CurrentPhase() == NetGame::Phase::Ended; }));
    EXPECT_EQ(static_cast<const Joiner&>(*machines[0].game).State(), HostState::Gone);
    EXPECT_GE(TimeMs() - start, 300u);
    const std::string said = "No game answered at 127.0.0.1:" + std::to_string(port);
    EXPECT_EQ(machines[0].game->Status(), said);
    EXPECT_TRUE(Has(machines[0].notices, said));
    EXPECT_EQ(NetGameStatus(*machines[0].game), 1);
}

// A host that answered and then fell silent (its program stopped serving the link) is
// told apart from one that left: the joiner says the host no longer answers, and plays on
// by itself.
TEST(NetGameLink, AHostThatFallsSilentNoLongerAnswers) {
    std::vector<Machine> machines;
    machines.push_back(Make(NetRole::Host, 100, 7, 0, "host"));
    machines.push_back(Make(NetRole::Joiner, 100, 0, machines[0].link->Port(), "ann"));
    ASSERT_TRUE(PumpUntil(machines, [&] { return machines[0].game->Names().size() == 2; }));
    std::vector<Machine> joiner;
    joiner.push_back(std::move(machines[1]));
    ASSERT_TRUE(PumpUntil(joiner, [&] { return joiner[0].game->CurrentPhase() != NetGame::Phase::Gathering; }));
    EXPECT_TRUE(Has(joiner[0].notices, HostSilentText));
    EXPECT_FALSE(Has(joiner[0].notices, HostLeftText));
    EXPECT_EQ(joiner[0].game->CurrentPhase(), NetGame::Phase::Local);
}

// Eight people are the most: the host and seven joiners are in, the eighth joiner is told
// the game is full, and the host goes on gathering.
TEST(NetGameLink, TheNinthPersonIsToldTheGameIsFull) {
    std::vector<Machine> machines;
    machines.push_back(Make(NetRole::Host, 100, MaxPlayers, 0, "host"));
    for (int j = 1; j <= MaxPlayers; ++j) {
        machines.push_back(Make(NetRole::Joiner, 100, 0, machines[0].link->Port(), "joiner" + std::to_string(j)));
        // One at a time, so that the order of their hellos is known.
        ASSERT_TRUE(PumpUntil(machines, [&] {
            return machines[0].game->Names().size() == std::size_t(j + 1) ||
                   machines.back().game->CurrentPhase() == NetGame::Phase::Ended;
        })) << j;
    }
    EXPECT_EQ(machines[0].game->Names().size(), std::size_t(MaxPlayers));
    EXPECT_EQ(machines.back().game->Status(), "This game is full");
    EXPECT_TRUE(Has(machines[0].notices, "joiner8 was refused: This game is full"));
    EXPECT_EQ(machines[0].game->CurrentPhase(), NetGame::Phase::Gathering);
    for (std::size_t j = 1; j < machines.size() - 1; ++j)
        EXPECT_EQ(machines[j].game->Status(), "Waiting for the host to start") << j;
}
// While the host gathers, every joiner knows who is in, in the order they came, and hears
// of one who leaves before the start.
TEST(NetGameLink, JoinersSeeWhoIsInWhileGathering) {
    std::vector<Machine> machines;
    machines.push_back(Make(NetRole::Host, 100, 7, 0, "Ann"));
    const std::uint16_t port = machines[0].link->Port();
    machines.push_back(Make(NetRole::Joiner, 100, 0, port, "Bo"));
    ASSERT_TRUE(PumpUntil(machines, [&] { return machines[0].game->Names().size() == 2; }));
    machines.push_back(Make(NetRole::Joiner, 100, 0, port, "Cy"));
    const std::vector<std::string> three{"Ann", "Bo", "Cy"};
    ASSERT_TRUE(PumpUntil(machines, [&] {
        return machines[1].game->Names() == three && machines[2].game->Names() == three;
    })) << machines[1].game->Names().size() << " / " << machines[2].game->Names().size();

    machines[1].game->Leave();
    PumpLink(*machines[1].link, *machines[1].game);
    machines[1].link->Flush();
    const std::vector<std::string> two{"Ann", "Cy"};
    ASSERT_TRUE(PumpUntil(machines, [&] { return machines[2].game->Names() == two; }));
    EXPECT_EQ(machines[0].game->Names(), two);
    EXPECT_EQ(machines[2].game->CurrentPhase(), NetGame::Phase::Gathering);
    EXPECT_EQ(static_cast<const Joiner&>(*machines[2].game).State(), HostState::Greeted);
}

// A host answers a finder asking 127.0.0.1 within two seconds with what the game is now:
// its name, port and rules, the people in and the places left.
TEST(NetGameLink, AHostIsFoundWithThePeopleInIt) {
    std::vector<Machine> machines;
    machines.push_back(Make(NetRole::Host, 100, 7, 0, "Ann"));
    machines.push_back(Make(NetRole::Joiner, 100, 0, machines[0].link->Port(), "Bo"));
    ASSERT_TRUE(PumpUntil(machines, [&] { return machines[0].game->Names().size() == 2; }));
    NetGameConfig config;
    config.role = NetRole::Host;
    config.name = "Ann";
    config.build = 100;
    config.rules = 0x21;
    std::string error;
    auto finder = LanFinder::Open({LanAddress{0x7F000001, machines[0].link->Port()}}, error);
    ASSERT_TRUE(finder) << error;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(PumpUntil(machines, [&] {
        AnnounceGame(*machines[0].link, *machines[0].game, config);
        finder->Poll(std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                                       std::chrono::steady_clock::now().time_since_epoch())
                                       .count()));
        return !finder->Games().empty();
    }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    const GameAnnouncement& found = finder->Games()[0].game;
    EXPECT_EQ(found.name, "Ann");
    EXPECT_EQ(found.port, machines[0].link->Port());
    EXPECT_EQ(found.build, 100u);
    EXPECT_EQ(found.rules, 0x21);
    EXPECT_EQ(found.people, 2);
    EXPECT_EQ(found.free, MaxPlayers - 2);
}
}  // namespace
