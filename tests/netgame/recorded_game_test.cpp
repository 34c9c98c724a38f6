// A network game recorded on every machine, through bad links in one process: each file
// replays to the hash lines its machine printed, joins and leaves included; a machine that
// came in while the game ran records nothing and says why.
#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "sim/sim_state.h"
#include "replay/hash_lines.h"
#include "replay/playback.h"
#include "tests/netgame/game_network.h"
#include "tests/netgame/net_game_fixture.h"
#include "tests/netgame/scripted_play.h"

namespace {
using Phase = NetGame::Phase;

std::string Line(const HashLine& l) {
    char text[96];
    if (l.kind == HashLine::RoundOver)
        std::snprintf(text, sizeof text, "round %" PRIu32 " over at tick %" PRIu32 ": state %016" PRIx64, l.round, l.tick,
                      l.hash);
    else
        std::snprintf(text, sizeof text, "tick %" PRIu32 ": state %016" PRIx64, l.tick, l.hash);
    return text;
}

// The lines a headless replay of `path` prints, and how it ended.
std::vector<std::string> Replay(const Level& level, const std::string& path, std::uint32_t hashEvery, ReplayStatus& end) {
    std::FILE* out = std::tmpfile();
    std::FILE* before = hashLinesOut;
    hashLinesOut = out;
    SimState state;
    std::string error;
    end = ReplayStatus::Damaged;
    Playback playback(state);
    if (playback.Begin(level, path.c_str(), hashEvery, error)) {
        while ((end = playback.Tick()) == ReplayStatus::Tick) {
        }
    } else {
        ADD_FAILURE() << error;
    }
    hashLinesOut = before;
    std::vector<std::string> lines;
    std::rewind(out);
    char text[128];
    while (std::fgets(text, sizeof text, out)) lines.emplace_back(text, std::strcspn(text, "\n"));
    std::fclose(out);
    return lines;
}

class RecordedGame : public NetGameFixture {};

TEST_F(RecordedGame, EachMachinesFileReplaysToTheLinesItPrinted) {
    NetGameConfig config = Config();
    config.world = simLevel.SimulationHash();
    config.recordTo = ::testing::TempDir() + "recorded-net-game";
    GameNetwork net(3, false, BadLink(41), config, scriptedplay::Playing, simLevel);
    net.Run(700, 20000);
    net.machines[2].game->Leave();
    ASSERT_TRUE(net.RunUntil([&] { return Has(net.machines[0].notices, "pilot2 left"); }, 3000));
    const int late = net.AddJoiner();
    ASSERT_TRUE(net.RunUntil([&] { return net.machines[std::size_t(late)].game->CurrentPhase() == Phase::Playing; }, 3000));
    EXPECT_TRUE(Has(net.machines[std::size_t(late)].notices, LateRecordingText));
    EXPECT_TRUE(net.machines[std::size_t(late)].game->RecordingFailed());
    net.Run(2300, 60000);  // past the first round's end (the host gives it up at tick 1000)
    for (GameMachine& m : net.machines) {
        m.game->Leave();
        for (const HashLine& l : m.game->TakeHashLines()) m.lines.push_back(l);
    }

    for (int m = 0; m < 3; ++m) {
        SCOPED_TRACE("machine " + std::to_string(m));
        const GameMachine& machine = net.machines[std::size_t(m)];
        EXPECT_FALSE(machine.game->RecordingFailed());
        EXPECT_EQ(machine.game->Recorded(), 1);
        ReplayStatus end;
        std::vector<std::string> replayed = Replay(simLevel, config.recordTo + "-" + std::to_string(m), 100, end);
        ASSERT_EQ(end, ReplayStatus::End);
        // The replay adds the state before the first tick and its end to what was printed.
        ASSERT_GE(replayed.size(), 2u);
        EXPECT_EQ(replayed.front().rfind("tick 0: ", 0), 0u);
        EXPECT_EQ(replayed.back().rfind("end at tick ", 0), 0u);
        std::vector<std::string> printed;
        for (const HashLine& l : machine.lines) printed.push_back(Line(l));
        EXPECT_EQ(std::vector<std::string>(replayed.begin() + 1, replayed.end() - 1), printed);
        EXPECT_GE(printed.size(), m == 2 ? 7u : 24u);
    }
    EXPECT_TRUE(std::any_of(net.machines[0].lines.begin(), net.machines[0].lines.end(),
                            [](const HashLine& l) { return l.kind == HashLine::RoundOver; }))
        << "the run must reach a round's end";
}

// A joiner whose host quits plays on alone through the same runner: its recording and its
// hash lines go on to its end, and the file replays to the lines it printed.
TEST_F(RecordedGame, AJoinerWhoseHostLeftRecordsOnToItsEnd) {
    NetGameConfig config = Config();
    config.world = simLevel.SimulationHash();
    config.recordTo = ::testing::TempDir() + "host-left-game";
    GameNetwork net(2, false, BadLink(47), config, scriptedplay::Playing, simLevel);
    net.Run(500, 20000);
    net.machines[0].game->Leave();
    GameMachine& joiner = net.machines[1];
    ASSERT_TRUE(net.RunUntil([&] { return joiner.game->CurrentPhase() == Phase::Alone; }, 3000));
    const std::size_t before = joiner.lines.size();
    // Past the round's end (the host's script would give it up at tick 1000: alone, nobody
    // does) and on.
    net.RunUntil([] { return false; }, 20000);
    ASSERT_EQ(joiner.game->CurrentPhase(), Phase::Alone);
    joiner.game->Leave();
    for (const HashLine& l : joiner.game->TakeHashLines()) joiner.lines.push_back(l);
    EXPECT_GE(joiner.lines.size(), before + 15) << "hash lines go on alone";

    EXPECT_FALSE(joiner.game->RecordingFailed());
    ReplayStatus end;
    const std::vector<std::string> replayed = Replay(simLevel, config.recordTo + "-1", 100, end);
    ASSERT_EQ(end, ReplayStatus::End);
    ASSERT_GE(replayed.size(), 2u);
    std::vector<std::string> printed;
    for (const HashLine& l : joiner.lines) printed.push_back(Line(l));
    EXPECT_EQ(std::vector<std::string>(replayed.begin() + 1, replayed.end() - 1), printed);
}

// A file that cannot be made is said once; the game plays on unrecorded.
TEST_F(RecordedGame, AFileThatCannotBeMadeLeavesTheGamePlaying) {
    NetGameConfig config = Config();
    config.recordTo = ::testing::TempDir() + "no/such/folder/game";
    GameNetwork net(2, false, BadLink(43), config, scriptedplay::Playing, simLevel);
    net.Run(300, 20000);
    for (int m = 0; m < 2; ++m) {
        const GameMachine& machine = net.machines[std::size_t(m)];
        EXPECT_EQ(machine.game->CurrentPhase(), Phase::Playing);
        EXPECT_TRUE(machine.game->RecordingFailed());
        EXPECT_EQ(std::count_if(machine.notices.begin(), machine.notices.end(),
                                [](const std::string& n) { return n.find(": cannot be created: ") != std::string::npos; }),
                  1);
    }
}

}  // namespace
