#include "net/rollback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "net/desync_report.h"
#include "tests/net/sim_network.h"
#include "tests/net/test_link.h"
#include "tests/net/toy_sim.h"

namespace {

SessionConfig Reporting(int every) {
    SessionConfig c;
    c.reportEvery = every;
    return c;
}

// A saved toy state as a game describes its state: a line a field, its name and value.
std::vector<std::string> ToyLines(const std::vector<std::uint8_t>& saved) {
    ToySim::State state;
    if (saved.size() != sizeof state) return {};
    std::memcpy(&state, saved.data(), sizeof state);
    std::vector<std::string> lines{"random " + std::to_string(state.random), "ticks " + std::to_string(state.ticks)};
    for (int p = 0; p < 8; ++p) {
        const std::string n = "[" + std::to_string(p) + "] ";
        lines.push_back("x" + n + std::to_string(state.x[p]));
        lines.push_back("y" + n + std::to_string(state.y[p]));
        lines.push_back("score" + n + std::to_string(state.score[p]));
    }
    return lines;
}

// Every machine ends with the states of a run without network, each tick run once for
// the first time (re-runs aside), after real rollbacks, and none waits although their
// clocks differ.
TEST(RollbackNetwork, PeersAgreeThroughAnImperfectLink) {
    for (int people : {2, 8}) {
        SCOPED_TRACE(people);
        constexpr std::uint32_t Ticks = 4000;
        SimNetwork net(people, BadLink(7 + people), Reporting(50), 0.01);
        net.Run(Ticks, Ticks * 10.0 * 2);
        const std::vector<TickHash> expected = ReferenceHashes(people, SessionConfig{}.inputDelay, Ticks, 50);
        for (SimMachine& m : net.machines) {
            const RollbackSession& s = *m.session;
            ASSERT_GE(s.FinalTick(), Ticks);
            ASSERT_GE(m.hashes.size(), expected.size());
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(m.hashes[i].tick, expected[i].tick);
                ASSERT_EQ(m.hashes[i].hash, expected[i].hash) << "at tick " << expected[i].tick;
            }
            EXPECT_EQ(s.OutOfSync(), nullptr);
            for (std::uint32_t t = 0; t < Ticks; ++t) ASSERT_EQ(m.sim.firstRuns.at(t), 1) << "tick " << t;
            EXPECT_GT(s.Stats().rerunTicks, 0u);
            EXPECT_GT(s.Stats().DepthPercentile(0.99), 0);
            EXPECT_EQ(s.Stats().badPackets + s.Stats().refusedRuns + s.Stats().unknownPeer, 0u);
            // Clocks 1 % apart drift 40 ticks in 40 s: the faster machines slow down instead.
            EXPECT_EQ(s.Stats().waitedTicks, 0u);
        }
    }
}

// A dedicated host flies nobody: it relays the two clients' records and runs and checks
// the same game.
TEST(RollbackNetwork, DedicatedHostRelaysAndAgrees) {
    constexpr std::uint32_t Ticks = 2000;
    SimNetwork net(2, BadLink(5), Reporting(100), 0.005, true);
    net.Run(Ticks, Ticks * 20.0);
    const std::vector<TickHash> expected = ReferenceHashes(2, SessionConfig{}.inputDelay, Ticks, 100);
    ASSERT_EQ(net.machines.size(), 3u);
    for (SimMachine& m : net.machines) {
        ASSERT_GE(m.hashes.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(m.hashes[i].hash, expected[i].hash);
        EXPECT_EQ(m.session->OutOfSync(), nullptr);
    }
}

// A machine that stops sending is predicted up to the limit, then waited for by name;
// when it comes back the game goes on and agrees.
TEST(RollbackNetwork, WaitsAtThePredictionLimitAndResumes) {
    SimNetwork net(3, LinkFaults{}, Reporting(10));
    net.Run(200, 3000);
    net.Freeze(2, true);
    for (int ms = 0; ms < 1000; ++ms) net.Step();
    for (int m : {0, 1}) {
        const RollbackSession& s = *net.machines[m].session;
        const std::uint32_t known = s.Input(2).Confirmed();
        EXPECT_EQ(s.CurrentTick(), known + 25) << m;
        EXPECT_EQ(s.WaitingFor().person, 2) << m;
        EXPECT_GT(s.WaitingFor().calls, 500u) << m;
        EXPECT_GE(s.WaitingFor().seconds, 0.0) << m;
    }
    net.Freeze(2, false);
    net.Run(600, 20000);
    const std::vector<TickHash> expected = ReferenceHashes(3, SessionConfig{}.inputDelay, 600, 10);
    for (SimMachine& m : net.machines) {
        EXPECT_EQ(m.session->WaitingFor().person, -1);
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(m.hashes.at(i).hash, expected[i].hash);
    }
}

// Records that arrive all at once after a wait at the prediction limit make several
// states final together, the current one among them: each is hashed as itself, by the hash
// its save answered, and no state is put back to hash it: the only load is the rollback's.
TEST(RollbackNetwork, StatesMadeFinalTogetherAreHashedAsThemselves) {
    SessionConfig config = Reporting(10);
    config.predictionLimit = 29;  // the host waits with 29 ticks run: its next one is the 30th
    ToySim hostSim, clientSim;
    std::vector<std::vector<std::uint8_t>> toHost;
    config.local = 0;
    RollbackSession host(config, hostSim.Hooks([](int, std::span<const std::uint8_t>, bool) {}));
    config.local = 1;
    RollbackSession client(config, clientSim.Hooks([&](int, std::span<const std::uint8_t> bytes, bool) {
        toHost.emplace_back(bytes.begin(), bytes.end());
    }));
    host.AddPeer(1, 1);
    client.AddPeer(0, -1);
    const auto step = [&](RollbackSession& s, int person) {
        s.AddLocalInput(ScriptedInput(person, s.CurrentTick() + std::uint32_t(config.inputDelay)));
        return s.Advance();
    };
    while (step(host, 0)) {
    }
    ASSERT_EQ(host.CurrentTick(), 29u);
    for (int t = 0; t < 27; ++t) ASSERT_TRUE(step(client, 1));
    client.SendInput();
    client.SendInput();
    for (const std::vector<std::uint8_t>& packet : toHost) host.Receive(1, packet);
    hostSim.loads = 0;
    ASSERT_TRUE(step(host, 0));
    ASSERT_EQ(host.FinalTick(), 30u);
    EXPECT_GT(host.Stats().rerunTicks, 0u);
    EXPECT_EQ(hostSim.loads, 1);
    const std::vector<TickHash> got = host.TakeReportedHashes();
    const std::vector<TickHash> expected = ReferenceHashes(2, config.inputDelay, 30, 10);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(got[i].tick, expected[i].tick);
        EXPECT_EQ(got[i].hash, expected[i].hash) << "at tick " << expected[i].tick;
    }
}

// One machine's state goes wrong at tick 505: the first exchanged hash after it (the state
// after 510 ticks) differs. That machine finds it against its host's hash and stops; the
// host, whose state is the truth of its game, lets go of that one client only, and once
// it writes that person's records itself, as for anyone who leaves, the host and the
// client that agrees play on.
TEST(RollbackNetwork, AHostLetsGoOfTheOneClientThatDisagrees) {
    SimNetwork net(3, BadLink(3), Reporting(10));
    net.machines[2].sim.skewAt = 505;
    RollbackSession& host = *net.machines[0].session;
    const std::string path = (std::filesystem::temp_directory_path() / "corvelane_desync_test.txt").string();
    const std::string otherPath = (std::filesystem::temp_directory_path() / "corvelane_desync_test_2.txt").string();
    std::string error;
    std::vector<Desync> dropped;
    while (net.now < 20000 && std::min(host.FinalTick(), net.machines[1].session->FinalTick()) < 900) {
        net.Step();
        for (Desync& d : host.TakeDisagreeing()) {
            // The report is written as the client is let go of, with the records up to it.
            EXPECT_TRUE(WriteDesyncReport(path, d, host, {"host", "ann", "bo"}, ToyLines(d.state), error)) << error;
            host.RemovePeer(d.peer);
            host.Supply(d.person, PlayerInput{});
            dropped.push_back(std::move(d));
        }
    }
    ASSERT_EQ(dropped.size(), 1u);
    const Desync& atHost = dropped[0];
    EXPECT_EQ(atHost.tick, 510u);
    EXPECT_EQ(atHost.peer, 2);
    EXPECT_EQ(atHost.person, 2);
    EXPECT_NE(atHost.local, atHost.remote);
    EXPECT_FALSE(atHost.state.empty());
    EXPECT_EQ(host.OutOfSync(), nullptr);
    EXPECT_EQ(net.machines[1].session->OutOfSync(), nullptr);
    const Desync* atBo = net.machines[2].session->OutOfSync();
    ASSERT_NE(atBo, nullptr);
    EXPECT_EQ(atBo->tick, 510u);
    EXPECT_EQ(atBo->person, -1) << "a client finds it against its host";
    ASSERT_GE(std::min(host.FinalTick(), net.machines[1].session->FinalTick()), 900u) << "the others play on";
    const std::vector<TickHash>& a = net.machines[0].hashes;
    const std::vector<TickHash>& b = net.machines[1].hashes;
    ASSERT_GE(a.size(), 90u);
    for (std::size_t i = 0; i < 90; ++i) ASSERT_EQ(a[i].hash, b[i].hash) << "at tick " << a[i].tick;

    // The reports of the host and of the machine that went wrong, each with its own state
    // of tick 510, name the one field that differs, whichever is read first.
    ASSERT_FALSE(atBo->state.empty());
    ASSERT_TRUE(WriteDesyncReport(otherPath, *atBo, *net.machines[2].session, {"host", "ann", "bo"},
                                  ToyLines(atBo->state), error))
        << error;
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    std::vector<std::string> hostLines, boLines;
    ASSERT_TRUE(ReadDesyncState(path, hostLines, error)) << error;
    ASSERT_TRUE(ReadDesyncState(otherPath, boLines, error)) << error;
    std::filesystem::remove(path);
    std::filesystem::remove(otherPath);
    char hashes[100];
    std::snprintf(hashes, sizeof hashes, "hash here %016llx, hash of peer 2 %016llx", (unsigned long long)atHost.local,
                  (unsigned long long)atHost.remote);
    for (const char* line : {static_cast<const char*>("Out of sync at tick 510\n"), static_cast<const char*>(hashes),
                             "\nfound with the machine of person 2 bo\n", "\nscore[0] ", "person 2 bo\n", "\n509: "})
        EXPECT_NE(text.str().find(line), std::string::npos) << line;
    EXPECT_EQ(hostLines, ToyLines(atHost.state));
    EXPECT_EQ(DifferingFields(hostLines, boLines), std::vector<std::string>{"score[0]"});
    EXPECT_EQ(DifferingFields(boLines, hostLines), std::vector<std::string>{"score[0]"});
    EXPECT_FALSE(WriteDesyncReport("/nonexistent-folder/report.txt", atHost, host, {}, {}, error));
    EXPECT_FALSE(ReadDesyncState(path, hostLines, error));
}

// Which fields two descriptions of a state differ in: values, and items one side lacks
// behind a count that differs; the first is the same from either side.
TEST(DesyncReport, DifferingFieldsInTheOrderOfTheFields) {
    const std::vector<std::string> here{"random 7", "crafts[0].health 100", "shots 2", "shots[0].x 1", "shots[1].x 5",
                                        "particles 0"};
    const std::vector<std::string> there{"random 7", "crafts[0].health 99", "shots 1", "shots[0].x 1", "particles 0"};
    EXPECT_EQ(DifferingFields(here, there), (std::vector<std::string>{"crafts[0].health", "shots", "shots[1].x"}));
    EXPECT_EQ(DifferingFields(there, here), (std::vector<std::string>{"crafts[0].health", "shots", "shots[1].x"}));
    const std::vector<std::string> fewer{"random 7", "crafts[0].health 100", "shots 1", "shots[0].x 1", "particles 0"};
    EXPECT_EQ(DifferingFields(here, fewer).front(), "shots");
    EXPECT_EQ(DifferingFields(fewer, here).front(), "shots");
    EXPECT_TRUE(DifferingFields(here, here).empty());
}

// Packets that must change nothing: garbage, another version, a stranger, and a client
// speaking for another person. A peer that keeps sending garbage is marked for dropping.
TEST(RollbackNetwork, HostilePacketsChangeNothing) {
    SimNetwork net(3, LinkFaults{}, Reporting(10));
    net.Run(100, 2000);
    std::vector<std::uint8_t> spoof;
    {
        InputMsg m;
        m.runCount = 1;
        m.runs[0].person = 2;
        m.runs[0].firstTick = net.machines[0].session->Input(2).Confirmed();
        const std::vector<PlayerInput> fake(10, PlayerInput{100, 100, InputFire, 0, 0, 0});
        EncodeRun(m.runs[0], net.machines[0].session->Input(2).Record(m.runs[0].firstTick - 1), fake);
        ASSERT_TRUE(WriteMessage(m, spoof));
    }
    net.Inject(0, 1, spoof);
    net.Inject(0, 1, {NetProtocolVersion + 1, 4, 0});
    net.Inject(0, 5, {NetProtocolVersion, 4, 0, 0, 0, 0});
    for (int i = 0; i < RollbackSession::MaxBadPackets; ++i) net.Inject(0, 1, {NetProtocolVersion, 4, 0xFF, 0xFF});
    net.Inject(2, 0, {NetProtocolVersion, 1, 1, 2, 3});  // a hello during play
    net.Run(600, 20000);

    const SessionStats& host = net.machines[0].session->Stats();
    EXPECT_EQ(host.refusedRuns, 1u);
    EXPECT_EQ(host.otherVersion, 1u);
    EXPECT_EQ(host.unknownPeer, 1u);
    EXPECT_EQ(host.badPackets, std::uint64_t(RollbackSession::MaxBadPackets));
    EXPECT_TRUE(net.machines[0].session->Misbehaving(1));
    EXPECT_FALSE(net.machines[0].session->Misbehaving(2));
    EXPECT_EQ(net.machines[2].session->Stats().badPackets, 1u);
    const std::vector<TickHash> expected = ReferenceHashes(3, SessionConfig{}.inputDelay, 600, 10);
    for (SimMachine& m : net.machines)
        for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(m.hashes.at(i).hash, expected[i].hash);
}

// What a host makes of one client's word that the game is out of sync: that client is the
// one out of sync, named with this host's own hash and state of that tick; a second client
// saying so of the same tick leaves the host unable to tell who went wrong, and the game
// ends everywhere.
TEST(RollbackNetwork, AnOutOfSyncMessageIsPinnedOnItsSenderUnlessAnotherSaysTheSame) {
    SimNetwork net(4, LinkFaults{}, Reporting(0));
    net.Run(50, 2000);
    RollbackSession& host = *net.machines[0].session;
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(WriteMessage(OutOfSyncMsg{40}, bytes));
    net.Inject(0, 2, bytes);
    net.Run(60, 2000);
    const std::vector<Desync> pinned = host.TakeDisagreeing();
    ASSERT_EQ(pinned.size(), 1u);
    EXPECT_EQ(pinned[0].tick, 40u);
    EXPECT_EQ(pinned[0].peer, 2);
    EXPECT_EQ(pinned[0].person, 2);
    EXPECT_EQ(pinned[0].remote, 0u);
    EXPECT_NE(pinned[0].local, 0u);
    EXPECT_FALSE(pinned[0].state.empty()) << "the host's own state of tick 40";
    EXPECT_EQ(host.OutOfSync(), nullptr);
    for (int m = 1; m < 4; ++m) EXPECT_EQ(net.machines[std::size_t(m)].session->OutOfSync(), nullptr) << m;

    net.Inject(0, 3, bytes);
    net.Run(70, 2000);
    ASSERT_NE(host.OutOfSync(), nullptr);
    EXPECT_EQ(host.OutOfSync()->person, 3);
    EXPECT_TRUE(host.TakeDisagreeing().empty());
    EXPECT_NE(net.machines[1].session->OutOfSync(), nullptr) << "told by the host";
}

// A machine that comes late at the last tick a game reaches runs on: no horizon wraps.
TEST(RollbackNetwork, ALateStartAtTheLastTickRuns) {
    ToySim sim;
    SessionConfig config;
    config.people = 2;
    config.local = 1;
    LateStart start;
    start.tick = MaxGameTick;
    RollbackSession session(config, sim.Hooks([](int, std::span<const std::uint8_t>, bool) {}), start);
    session.AddPeer(0, -1, MaxGameTick);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(session.Advance()) << i;
    EXPECT_EQ(session.CurrentTick(), MaxGameTick + 10);
}

}  // namespace
