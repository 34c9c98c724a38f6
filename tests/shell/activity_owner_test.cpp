// The window's activities and their switches, in one process without a window: the order of
// a switch, a replay's end, and a network game begun from the menus over real ENet on
// 127.0.0.1 (ports chosen by the system, every wait bounded), left by its host for a fresh
// game of one while the joiner plays on alone.
#include "shell/activity_owner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <thread>

#include "program/view.h"
#include "machine/key_bindings.h"
#include "view/person_names.h"
#include "sim/sim_state.h"
#include "menu/menu.h"
#include "menu/net_lobby.h"
#include "net/enet_link.h"
#include "netgame/net_game.h"
#include "shell/local_game.h"
#include "shell/network_play.h"
#include "program/notice.h"
#include "shell/replay_show.h"
#include "machine/kept_replays.h"
#include "program/settings.h"
#include "replay/replay_format.h"
#include <iterator>
#include "replay/hash_lines.h"
#include "menu/menu_item.h"
#include "machine/machine_state.h"
#include "view/world/terrain.h"
#include "tests/combat/sim_harness.h"
#include "view/screen.h"

namespace {

// An activity that writes what is done with it into a shared log.
struct Logged final : Activity {
    Logged(std::vector<std::string>& log, std::string name, bool begins = true, int status = 0)
        : log(log), name(std::move(name)), begins(begins), status(status) {}
    bool Begin(std::string& error) override {
        log.push_back(name + " begins");
        if (!begins) error = name + " cannot begin";
        return begins;
    }
    void Tick() override { log.push_back(name + " ticks"); }
    int End() override {
        log.push_back(name + " ends");
        return status;
    }
    std::vector<std::string>& log;
    std::string name;
    bool begins;
    int status;
};

// Host, as the Net game menu asks it.
Command HostCommand() {
    Command host{Command::Kind::Network, {}};
    host.line.host = true;
    return host;
}

CommandLine ReplayLine() {
    CommandLine line;
    line.replay = "unused";  // no Net game menus
    return line;
}

TEST(ActivityOwner, TheOldActivityEndsBeforeTheNextBeginsAndTheFirstDecidesTheStatus) {
    struct Case {
        const char* what;
        bool secondBegins;
        int firstStatus;
        int secondStatus;
        std::vector<std::string> log;
        int status;
    };
    const std::vector<Case> cases = {
        {"a switch", true, 1, 0, {"a begins", "a ticks", "a ends", "b begins", "b ticks", "b ends"}, 1},
        {"a later status counts not", true, 0, 1, {"a begins", "a ticks", "a ends", "b begins", "b ticks", "b ends"}, 0},
        {"a next that cannot begin", false, 0, 1, {"a begins", "a ticks", "a ends", "b begins"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        std::string error;
        {
            ActivityOwner owner(ReplayLine(), sim);
            ASSERT_TRUE(owner.Switch(std::make_unique<Logged>(log, "a", true, c.firstStatus), error));
            owner.Tick();
            EXPECT_FALSE(owner.Carry(Command{Command::Kind::Start, {}}, error));  // no game hosted to start
            EXPECT_EQ(owner.Switch(std::make_unique<Logged>(log, "b", c.secondBegins, c.secondStatus), error),
                      c.secondBegins);
            if (!c.secondBegins) {
                EXPECT_EQ(error, "b cannot begin");
            }
            EXPECT_EQ(owner.Current() != nullptr, c.secondBegins);
            owner.Tick();
            EXPECT_EQ(owner.End(), c.status);
            EXPECT_EQ(owner.End(), c.status);  // a second end ends nothing more
        }
        EXPECT_EQ(log, c.log);
    }
}

TEST(ActivityOwner, AFirstActivityThatCannotBeginFailsTheProgram) {
    std::vector<std::string> log;
    std::string error;
    ActivityOwner owner(ReplayLine(), sim);
    EXPECT_FALSE(owner.Switch(std::make_unique<Logged>(log, "a", false), error));
    EXPECT_FALSE(owner.Carry(Command{Command::Kind::Start, {}}, error));  // nothing runs to start
    EXPECT_EQ(owner.End(), 1);
}

// The window's game on a bare level, played by this machine's one person.
class WindowGame : public testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        terrain.level.radius = simLevel.radius;
        terrain.level.maxHeight = simLevel.maxHeight;
        terrain.level.minHeight = simLevel.minHeight;
        netLobby = NetLobby{};
        TakeCommand();
    }
    void TearDown() override {
        terrain.level.radius = terrain.level.maxHeight = terrain.level.minHeight = 0.0f;
        netLobby = NetLobby{};
        ReleaseSimulation();
    }
    FakeInput input;
};

TEST_F(WindowGame, AReplayEndsInTheStateRecordedAndHoldsItsPicture) {
    const std::string path = testing::TempDir() + "activity_owner_replay.crp";
    CommandLine played;
    played.record = path;
    std::uint64_t recorded = 0;
    {
        ActivityOwner owner(played, sim);
        std::string error;
        ASSERT_TRUE(owner.Carry(CommandFrom(played), error)) << error;
        for (int t = 0; t < 300; ++t) {
            if (t == 50) input.Press(keyBindings.Fire);
            owner.Tick();
        }
        recorded = StateHash(owner.Game());
        EXPECT_EQ(owner.End(), 0);
    }
    CommandLine shown;
    shown.replay = path;
    ActivityOwner owner(shown, sim);
    std::string error;
    ASSERT_TRUE(owner.Carry(CommandFrom(shown), error)) << error;
    ASSERT_NE(dynamic_cast<ReplayShow*>(owner.Current()), nullptr);
    for (int t = 0; t < 300; ++t) owner.Tick();
    EXPECT_EQ(StateHash(owner.Game()), recorded);
    const std::vector<std::string> before = ShownNotices();
    EXPECT_EQ(std::count(before.begin(), before.end(), "Replay over"), 0);
    for (int t = 0; t < 20; ++t) owner.Tick();  // past the end nothing more runs
    EXPECT_EQ(StateHash(owner.Game()), recorded);
    const std::vector<std::string> after = ShownNotices();
    EXPECT_EQ(std::count(after.begin(), after.end(), "Replay over"), 1);
    EXPECT_EQ(owner.End(), 0);
    std::remove(path.c_str());
}

// The hash lines printed while `run` runs.
std::string HashLinesOf(const std::function<void()>& run) {
    std::FILE* lines = std::tmpfile();
    hashLinesOut = lines;
    run();
    hashLinesOut = stdout;
    std::string text(std::size_t(std::ftell(lines)), '\0');
    std::rewind(lines);
    text.resize(std::fread(text.data(), 1, text.size(), lines));
    std::fclose(lines);
    return text;
}

// Presses a key for one window tick.
void Tap(FakeInput& input, ActivityOwner& owner, KeyCode key) {
    input.Press(key);
    owner.Tick();
    input.Release(key);
    owner.Tick();
}

// Three rounds, the first two given up and each next one started by fire on the
// standings, shown paused, at every speed and skipped from round to round: the same
// records tick, so the same hash lines come, and the skip lands at the next round's start.
TEST_F(WindowGame, AReplayAtEverySpeedPausedAndSkippedGivesTheRecordedLines) {
    const std::string path = testing::TempDir() + "activity_owner_speeds.crp";
    CommandLine played;
    played.record = path;
    played.hashEvery = 25;
    std::uint64_t recorded = 0;
    const std::string recordedLines = HashLinesOf([&] {
        ActivityOwner owner(played, sim);
        std::string error;
        ASSERT_TRUE(owner.Carry(CommandFrom(played), error)) << error;
        for (int t = 0; t < 600; ++t) {
            if (t == 150 || t == 350) RequestForfeit();
            if (t == 200 || t == 400) input.Press(keyBindings.Fire);
            if (t == 210 || t == 410) input.Release(keyBindings.Fire);
            owner.Tick();
        }
        recorded = StateHash(owner.Game());
        EXPECT_EQ(owner.End(), 0);
    });
    ASSERT_NE(recordedLines.find("round 2 over"), std::string::npos) << recordedLines;

    CommandLine shown;
    shown.replay = path;
    shown.hashEvery = 25;
    const std::string shownLines = HashLinesOf([&] {
        ActivityOwner owner(shown, sim);
        std::string error;
        ASSERT_TRUE(owner.Carry(CommandFrom(shown), error)) << error;
        auto* replay = dynamic_cast<ReplayShow*>(owner.Current());
        ASSERT_NE(replay, nullptr);

        // Its Escape menu offers only what applies to a replay.
        ShowMenu(1);
        std::vector<std::string> labels;
        for (int i = 0; i < screen.currentMenu->items.count; ++i)
            labels.push_back(static_cast<MenuItem*>(screen.currentMenu->items.Get(i))->label);
        EXPECT_EQ(labels, (std::vector<std::string>{"Resume", "Options", "Quit"}));
        CloseMenu();

        Tap(input, owner, DoubleSpeedKey);
        std::uint32_t before = replay->Played().Ticks();
        owner.Tick();
        EXPECT_EQ(replay->Played().Ticks(), before + 2);
        Tap(input, owner, PauseKey);
        before = replay->Played().Ticks();
        for (int t = 0; t < 10; ++t) owner.Tick();
        EXPECT_EQ(replay->Played().Ticks(), before);
        Tap(input, owner, PauseKey);
        Tap(input, owner, FourfoldSpeedKey);
        before = replay->Played().Ticks();
        owner.Tick();
        EXPECT_EQ(replay->Played().Ticks(), before + 4);
        Tap(input, owner, HalfSpeedKey);
        before = replay->Played().Ticks();
        for (int t = 0; t < 10; ++t) owner.Tick();
        EXPECT_EQ(replay->Played().Ticks(), before + 5);

        // In the first round a skip, paused, goes through its standings to the second
        // round's start (fire let go in tick 211), and the replay stays paused there.
        ASSERT_LT(replay->Played().Ticks(), 150u);
        Tap(input, owner, PauseKey);
        for (const std::uint32_t start : {211u, 411u}) {
            input.Press(NextRoundKey);
            owner.Tick();
            input.Release(NextRoundKey);
            EXPECT_FALSE(replay->Controls().Skipping());
            EXPECT_EQ(replay->Played().Ticks(), start);
            EXPECT_NE(owner.Game().gameState, GameOver);
            owner.Tick();
            EXPECT_EQ(replay->Played().Ticks(), start);
        }
        Tap(input, owner, NormalSpeedKey);
        Tap(input, owner, PauseKey);
        for (int t = 0; t < 250; ++t) owner.Tick();
        EXPECT_EQ(replay->Played().Ticks(), 600u);
        EXPECT_EQ(StateHash(owner.Game()), recorded);
        EXPECT_EQ(owner.End(), 0);
    });
    EXPECT_EQ(shownLines, recordedLines);
    std::remove(path.c_str());
}

// A folder of kept replays for one test, removed afterwards; the settings keep replays.
struct KeptFolder {
    std::filesystem::path path =
        std::filesystem::path(testing::TempDir()) / ("kept-replays-" + std::to_string(getpid()));
    KeptFolder() {
        std::filesystem::remove_all(path);
        keptReplayFolder.path = path.string();
        settings = Settings{};
    }
    ~KeptFolder() {
        keptReplayFolder.path.clear();
        settings = Settings{};
        std::filesystem::remove_all(path);
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const std::string& p : KeptReplays()) names.push_back(std::filesystem::path(p).filename().string());
        return names;
    }
};

// Plays a game of `ticks` ticks from the command line `line`, and answers its end state;
// its exit status and the ticks its session counted where asked.
std::uint64_t PlayGame(const CommandLine& line, int ticks, int* status = nullptr, std::uint32_t* counted = nullptr) {
    ActivityOwner owner(line, sim);
    std::string error;
    EXPECT_TRUE(owner.Carry(CommandFrom(line), error)) << error;
    for (int t = 0; t < ticks; ++t) owner.Tick();
    const std::uint64_t state = StateHash(owner.Game());
    if (counted) *counted = dynamic_cast<const LocalGame&>(*owner.Current()).Played().Ticks();
    const int ended = owner.End();
    if (status) *status = ended;
    return state;
}

TEST_F(WindowGame, EveryGameIsKeptTheNewestTwentyAndTheNewestReplaysToItsEnd) {
    KeptFolder kept;
    std::filesystem::create_directories(kept.path);
    std::ofstream(kept.path / "notes.txt") << "not a replay";  // left alone
    std::uint64_t last = 0;
    for (int game = 0; game < KeptReplayCount + 2; ++game) last = PlayGame(CommandLine{}, 20 + game);
    PlayGame(CommandLine{}, 0);  // a game that ran no tick leaves nothing
    const std::vector<std::string> names = kept.Names();
    ASSERT_EQ(names.size(), std::size_t(KeptReplayCount));
    EXPECT_TRUE(std::filesystem::exists(kept.path / "notes.txt"));
    // Games begun in one second are numbered, and the newest comes first.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
        return a.substr(0, 19) != b.substr(0, 19) ? a > b : a.size() != b.size() ? a.size() > b.size() : a > b;
    });
    EXPECT_EQ(names, sorted);

    CommandLine shown;
    shown.replay = KeptReplays().front();
    ActivityOwner owner(shown, sim);
    std::string error;
    ASSERT_TRUE(owner.Carry(CommandFrom(shown), error)) << error;
    EXPECT_EQ(dynamic_cast<const ReplayShow&>(*owner.Current()).Played().Length(), std::uint32_t(20 + KeptReplayCount + 1));
    for (int t = 0; t < 60; ++t) owner.Tick();
    EXPECT_EQ(StateHash(owner.Game()), last);
    EXPECT_EQ(owner.End(), 0);
}

TEST_F(WindowGame, RecordAskedForAndReplaysOffKeepNothing) {
    KeptFolder kept;
    const std::string asked = (kept.path.parent_path() / ("asked-" + std::to_string(getpid()) + ".crv")).string();
    CommandLine line;
    line.record = asked;
    testing::internal::CaptureStdout();  // its hash lines
    PlayGame(line, 10);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(std::filesystem::exists(asked));
    std::filesystem::remove(asked);
    settings.keepReplays = 0;
    PlayGame(CommandLine{}, 10);
    EXPECT_TRUE(kept.Names().empty());
}

// A folder that cannot be made is said once, and every game plays on unrecorded.
TEST_F(WindowGame, AFolderThatCannotBeMadeIsSaidOnceAndPlayGoesOn) {
    KeptFolder kept;
    const std::filesystem::path file = kept.path.string() + "-file";
    std::ofstream(file) << "a file where the folder would be";
    keptReplayFolder.path = (file / "replays").string();
    for (int game = 0; game < 2; ++game) {
        int status = -1;
        std::uint32_t counted = 0;
        PlayGame(CommandLine{}, 10, &status, &counted);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(counted, 10u);
    }
    const std::vector<std::string> shown = ShownNotices();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const std::string& n) { return n.find("games are not recorded") != std::string::npos; }),
              1);
    std::filesystem::remove(file);
}

// The current menu's item whose label starts with `label`, or null.
MenuItem* ItemLabelled(const std::string& label) {
    for (int i = 0; screen.currentMenu && i < screen.currentMenu->items.count; ++i) {
        auto* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
        item->RefreshLabel();
        if (std::string(item->label).rfind(label, 0) == 0) return item;
    }
    return nullptr;
}

// The Replays menu from the main menu: the games kept, newest first, with their mode, people
// and length; the game being played is "this game"; a damaged file and one of another
// level say why on a click; a click on a good row plays it, and Back returns.
TEST_F(WindowGame, TheReplaysMenuListsTheKeptGamesAndPlaysTheOneClicked) {
    KeptFolder kept;
    const std::uint64_t first = PlayGame(CommandLine{}, 150);
    PlayGame(CommandLine{}, 30);
    const std::vector<std::string> games = KeptReplays();
    ASSERT_EQ(games.size(), 2u);
    // A file damaged in its header, and one recorded over another level.
    std::ofstream(kept.path / "2000-01-01_00-00-00.crv") << "CRVR but nothing like a replay";
    {
        std::ifstream in(games[1], std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        bytes[21] = char(bytes[21] ^ 1);  // a bit of the world's hash, with the header's check made right
        const std::uint32_t check = replay::HeaderCheck(reinterpret_cast<const std::uint8_t*>(bytes.data()), 29);
        for (int i = 0; i < 4; ++i) bytes[std::size_t(29 + i)] = char(check >> (8 * i));
        std::ofstream(kept.path / "2000-01-01_00-00-00_2.crv", std::ios::binary) << bytes;
    }

    ActivityOwner owner(CommandLine{}, sim);
    std::string error;
    ASSERT_TRUE(owner.Carry(CommandFrom(CommandLine{}), error)) << error;
    owner.Tick();
    screen.menuOpen = true;
    ShowMenu(1);
    ASSERT_NE(ItemLabelled("Replays"), nullptr);
    ItemLabelled("Replays")->Activate();
    ASSERT_NE(dynamic_cast<ReplaysMenu*>(screen.currentMenu), nullptr);
    const std::string stamp = std::filesystem::path(games[0]).filename().string().substr(0, 10);
    std::vector<std::string> rows;
    for (int i = 0; i < screen.currentMenu->items.count; ++i) {
        auto* item = static_cast<MenuItem*>(screen.currentMenu->items.Get(i));
        item->RefreshLabel();
        if (item->action && item->label[0] && std::string(item->label) != "Back") rows.push_back(item->label);
    }
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_NE(rows[0].find("Classic  1 person  this game"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Classic  1 person  0:00"), std::string::npos) << rows[1];  // 30 ticks
    EXPECT_NE(rows[2].find("Classic  1 person  0:01"), std::string::npos) << rows[2];  // 150 ticks
    EXPECT_EQ(rows[3], "2000-01-01 00:00  cannot be played");
    EXPECT_EQ(rows[4], "2000-01-01 00:00  cannot be played");
    EXPECT_EQ(rows[1].rfind(stamp, 0), 0u);

    ItemLabelled(rows[3])->Activate();  // the newer of the two bad ones: another level
    const std::vector<std::string> notices = ShownNotices();
    EXPECT_NE(notices.back().find("2000-01-01_00-00-00_2.crv: recorded on a different level"), std::string::npos);
    ASSERT_NE(dynamic_cast<ReplaysMenu*>(screen.currentMenu), nullptr);
    ItemLabelled("Back")->Activate();
    EXPECT_NE(dynamic_cast<MainMenu*>(screen.currentMenu), nullptr);
    ItemLabelled("Replays")->Activate();

    // The oldest good row: the game of 150 ticks, shown to its end.
    ItemLabelled(rows[2])->Activate();
    EXPECT_FALSE(screen.menuOpen);
    owner.Tick();
    ASSERT_NE(dynamic_cast<ReplayShow*>(owner.Current()), nullptr);
    EXPECT_EQ(KeptReplays().size(), 4u + 1u);  // the game left was kept
    for (int t = 0; t < 200; ++t) owner.Tick();
    EXPECT_EQ(StateHash(owner.Game()), first);
    EXPECT_EQ(owner.End(), 0);
}

// A joiner in this process, on its own game, beside the window's.
struct Joiner {
    std::unique_ptr<EnetLink> link;
    SimState state;
    std::unique_ptr<NetGame> game;
    void Pass() {
        PumpLink(*link, *game);
        if (game->Ticking()) game->Tick(PlayerInput{});
        game->TakeNotices();
        link->Flush();
    }
};

// Runs the window's ticks and the joiner's passes until `done`, or 5 s.
bool RunUntil(ActivityOwner& owner, Joiner& joiner, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        owner.Tick();
        joiner.Pass();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST_F(WindowGame, MenuToLobbyToGameThenTheHostLeavesForAFreshGameAndTheJoinerPlaysOnAlone) {
    CommandLine line;
    line.name = "Ann";
    line.port = 0;  // any free port for a game hosted from the menu
    ActivityOwner owner(line, sim);
    std::string error;
    ASSERT_TRUE(owner.Carry(CommandFrom(line), error)) << error;
    ASSERT_NE(dynamic_cast<LocalGame*>(owner.Current()), nullptr);

    QueueCommand(HostCommand());
    owner.Tick();
    auto* hosted = dynamic_cast<NetworkPlay*>(owner.Current());
    ASSERT_NE(hosted, nullptr) << netLobby.status;

    Joiner joiner;
    joiner.link = EnetLink::Join("127.0.0.1", hosted->Port(), error);
    ASSERT_TRUE(joiner.link) << error;
    NetGameConfig config;
    config.name = "Bo";
    config.world = terrain.level.SimulationHash();
    joiner.game = NetGame::Create(config, LinkOutput(*joiner.link), joiner.state, terrain.level);
    ASSERT_TRUE(RunUntil(owner, joiner, [&] { return netLobby.people.size() == 2; }));
    EXPECT_EQ(netLobby.people, (std::vector<std::string>{"Ann", "Bo"}));
    EXPECT_TRUE(netLobby.hosting);

    // The lobby's start, as fire there asks: the game runs on both machines.
    QueueCommand(Command{Command::Kind::Start, {}});
    ASSERT_TRUE(RunUntil(owner, joiner, [&] {
        return hosted->Net().CurrentPhase() == NetGame::Phase::Playing &&
               joiner.game->CurrentPhase() == NetGame::Phase::Playing && joiner.game->Source() &&
               joiner.game->Source()->Rollback().CurrentTick() > 20;
    }));
    EXPECT_FALSE(netLobby.hosting);
    EXPECT_EQ(hosted->Shown().personNames[1], "Bo");

    // Back from the lobby: the host leaves for a fresh game of its one person.
    QueueCommand(Command{Command::Kind::Play, {}});
    owner.Tick();
    const auto* fresh = dynamic_cast<LocalGame*>(owner.Current());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(netLobby.people.empty());
    EXPECT_TRUE(netLobby.status.empty());
    EXPECT_EQ(fresh->Shown().playerIndex, 0);
    EXPECT_FALSE(fresh->Shown().watching);
    EXPECT_EQ(fresh->Shown().personNames[1], "");
    EXPECT_EQ(fresh->Played().Ticks(), 0u);  // a fresh session, counted from tick 0
    owner.Tick();
    EXPECT_EQ(fresh->Played().Ticks(), 1u);

    ASSERT_TRUE(RunUntil(owner, joiner, [&] { return joiner.game->CurrentPhase() == NetGame::Phase::Alone; }));
    EXPECT_EQ(joiner.game->Status(), HostLeftText);
    const std::uint64_t before = StateHash(joiner.state);
    for (int t = 0; t < 10; ++t) joiner.Pass();
    EXPECT_EQ(joiner.game->CurrentPhase(), NetGame::Phase::Alone);
    EXPECT_NE(StateHash(joiner.state), before);  // its game goes on
    EXPECT_EQ(owner.End(), 0);
}

// A notice shown now that holds `text`.
bool Says(const std::string& text) {
    const std::vector<std::string> shown = ShownNotices();
    return std::any_of(shown.begin(), shown.end(), [&](const std::string& n) { return n.find(text) != std::string::npos; });
}

// Host asked again while hosting on a set port: the game running gives its port up first.
// A port in use by another program leaves the game played here as it is.
TEST_F(WindowGame, HostingAgainTakesThePortOfTheGameRunningAndAPortInUseChangesNothing) {
    std::string error;
    std::unique_ptr<EnetLink> probe = EnetLink::Host("0.0.0.0", 0, 1, error);
    ASSERT_TRUE(probe) << error;
    CommandLine line;
    line.name = "Ann";
    line.port = probe->Port();
    ActivityOwner owner(line, sim);
    ASSERT_TRUE(owner.Carry(CommandFrom(line), error)) << error;
    Activity* played = owner.Current();
    QueueCommand(HostCommand());
    owner.Tick();
    EXPECT_EQ(owner.Current(), played);  // the port is taken: nothing changed
    EXPECT_TRUE(Says("cannot host on port"));

    probe.reset();
    QueueCommand(HostCommand());
    owner.Tick();
    auto* first = dynamic_cast<NetworkPlay*>(owner.Current());
    ASSERT_NE(first, nullptr) << netLobby.status;
    QueueCommand(Command{Command::Kind::Start, {}});
    owner.Tick();
    ASSERT_EQ(first->Net().CurrentPhase(), NetGame::Phase::Playing);
    QueueCommand(HostCommand());
    owner.Tick();
    auto* second = dynamic_cast<NetworkPlay*>(owner.Current());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Net().CurrentPhase(), NetGame::Phase::Gathering);  // a game anew
    EXPECT_EQ(second->Port(), line.port);
    EXPECT_EQ(owner.End(), 0);
}

}  // namespace
