// Sessions recorded tick by tick and played back from their files, in this process, over
// the shape of the game's level: a recording and its replay print the same hash lines; a
// replay starts from its own header, not from this machine's settings; a file cut short
// or damaged plays up to its last whole block and says so; a replay is played only over
// the level it was recorded on.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "sim/round.h"
#include "program/settings.h"
#include "sim/sim_state.h"
#include "replay/hash_lines.h"
#include "replay/playback.h"
#include "replay/game_run.h"
#include "tests/combat/sim_harness.h"
#include "tests/game/scripted_records.h"
#include "tests/replay/held_open.h"
#include "tests/replay/replay_files.h"
#include "tests/replay/script_source.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
using Script = std::function<PlayerInput(int person, int tick)>;

constexpr int Ticks = 3000;
constexpr std::uint32_t HashEvery = 100;

// Records whose every field leaves its range now and then: pointers far past the clamp,
// unknown strokes, every button and command bit, rules of no mode or skill.
PlayerInput WildRecord(int p, int t) {
    const std::uint64_t r = ScriptMix(std::uint64_t(t) * 8 + p);
    PlayerInput in;
    in.cursorX = static_cast<std::int16_t>(r);
    in.cursorY = static_cast<std::int16_t>(r >> 16);
    in.buttons = static_cast<std::uint8_t>(r >> 32) & ~InputMenuOpen;
    in.stroke = static_cast<std::uint8_t>(r >> 40);
    in.commands = (r >> 48) % 200 == 0 ? 0xFF : 0;
    in.rules = static_cast<std::uint8_t>(r >> 56);
    return in;
}

// What a function printed as hash lines.
std::string Lines(const std::function<void()>& run) {
    std::FILE* out = std::tmpfile();
    hashLinesOut = out;
    run();
    hashLinesOut = stdout;
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += static_cast<char>(c);
    std::fclose(out);
    return text;
}

// The lines up to and including the one that starts with `last`.
std::string LinesUpTo(const std::string& lines, const std::string& last) {
    const std::size_t at = lines.find("\n" + last);
    return at == std::string::npos ? "(no line " + last + ")" : lines.substr(0, lines.find('\n', at + 1) + 1);
}

// The machine that records and the one that plays back are two games in this process.
class SessionReplay : public ::testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        testterrain::BuildHillyLevel(level);
    }
    void TearDown() override { ReleaseSimulation(); }

    // Plays `ticks` ticks of the script as a session of `people` recorded to `path`.
    std::string Record(const std::string& path, int people, const Script& script, int ticks = Ticks) {
        return Lines([&] {
            GameRunStart start;
            start.header.world = level.SimulationHash();
            start.header.people = static_cast<std::uint8_t>(people);
            start.header.rules = RulesByte(RoundRules{SkirmishMode, 0});
            start.hashEvery = HashEvery;
            start.recordTo = path;
            std::string error;
            ASSERT_TRUE(recording.Begin(level, start, error)) << error;
            ScriptSource source(people, script);
            for (int t = 0; t < ticks; ++t) ASSERT_TRUE(recording.Tick(source, PlayerInput{})) << recording.Error();
            ASSERT_TRUE(recording.End()) << recording.Error();
        });
    }

    // Plays the file back, all of it or `stopAt` ticks of it, then quits.
    std::string Replay(const std::string& path, ReplayStatus& status, int stopAt = -1) {
        return Lines([&] {
            std::string error;
            ASSERT_TRUE(playback.Begin(level, path.c_str(), HashEvery, error)) << error;
            for (int t = 0; t != stopAt && (status = playback.Tick()) == ReplayStatus::Tick; ++t) {
            }
            playback.End();
        });
    }

    Level level;
    SimState recorder, player;
    GameRun recording{recorder};
    Playback playback{player};
};

TEST_F(SessionReplay, RecordingAndReplayPrintTheSameLines) {
    const struct {
        const char* name;
        int people;
        Script script;
    } cases[] = {
        {"two people playing Skirmish", 2, ScriptedRecord},
        {"one person's records out of every range", 1, WildRecord},
    };
    testreplay::Folder folder("session");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder / "session.crv";
        const std::string recorded = Record(path, c.people, c.script);
        EXPECT_EQ(recorded.rfind("tick 0: state ", 0), 0u);
        EXPECT_NE(recorded.find("\nround 1 over at tick "), std::string::npos);
        EXPECT_NE(recorded.find("\ntick 3000: state "), std::string::npos);
        EXPECT_NE(recorded.find("\nend at tick 3000: state "), std::string::npos);

        // The replay plays by its header's rules, whatever this machine's settings say.
        settings.gameMode = ClassicMode;
        ReplayStatus status = ReplayStatus::Tick;
        EXPECT_EQ(Replay(path, status), recorded);
        EXPECT_EQ(status, ReplayStatus::End);
        EXPECT_EQ(playback.Message(), "");
    }
}

// Quit during a replay ends its session where it stands, as Quit at that tick ended the
// recording.
TEST_F(SessionReplay, QuitDuringAReplayEndsAtTheTickShown) {
    testreplay::Folder folder("quit");
    Record(folder / "whole.crv", 2, ScriptedRecord);
    const std::string quitEarly = Record(folder / "short.crv", 2, ScriptedRecord, 1234);
    ReplayStatus status = ReplayStatus::Tick;
    EXPECT_EQ(Replay(folder / "whole.crv", status, 1234), quitEarly);
    EXPECT_NE(quitEarly.find("\nend at tick 1234: state "), std::string::npos);
}

// A crash while recording leaves the file without its end, cut anywhere; a bad disk
// damages it in the middle. Either plays the ticks of the whole blocks before, prints
// their lines and no end line, and stops with one line that says what happened.
TEST_F(SessionReplay, DamagedReplayPlaysUpToItsLastWholeBlock) {
    testreplay::Folder folder("damaged");
    const std::string path = folder / "session.crv";
    const std::string recorded = Record(path, 2, ScriptedRecord);
    const testreplay::Bytes whole = testreplay::ReadBytes(path);
    // The blocks' offsets: each is a second of play, 100 ticks.
    const std::vector<std::size_t> blocks = testreplay::Blocks(whole);
    ASSERT_EQ(blocks.size(), 31u);  // 30 seconds and the end block

    const struct {
        const char* name;
        std::function<void(testreplay::Bytes&)> damage;
        ReplayStatus status;
        const char* lastLine;
        const char* message;
    } cases[] = {
        {"without its end block", [&](testreplay::Bytes& b) { b.resize(blocks[30]); }, ReplayStatus::CutShort,
         "tick 3000:", "cut short after tick 3000"},
        {"cut in the last second", [&](testreplay::Bytes& b) { b.resize(whole.size() - 20); }, ReplayStatus::CutShort,
         "tick 2900:", "cut short after tick 2900"},
        {"cut in the middle of a block", [&](testreplay::Bytes& b) { b.resize(blocks[12] + 9); },
         ReplayStatus::CutShort, "tick 1200:", "cut short after tick 1200"},
        {"a byte changed in its 13th second", [&](testreplay::Bytes& b) { b[blocks[12] + 9] ^= 0x10; },
         ReplayStatus::Damaged, "tick 1200:", "damaged at byte"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testreplay::Bytes bytes = whole;
        c.damage(bytes);
        testreplay::WriteBytes(path, bytes);
        ReplayStatus status = ReplayStatus::Tick;
        EXPECT_EQ(Replay(path, status), LinesUpTo(recorded, c.lastLine));
        EXPECT_EQ(status, c.status);
        EXPECT_NE(playback.Message().find(path + ": " + c.message), std::string::npos) << playback.Message();
    }
}

TEST_F(SessionReplay, ReplayOfAnotherLevelOrNoFileIsRefused) {
    testreplay::Folder folder("refused");
    const std::string path = folder / "session.crv";
    Record(path, 1, ScriptedRecord, 10);
    std::string error;
    EXPECT_FALSE(playback.Begin(level, (folder / "none.crv").c_str(), HashEvery, error));
    EXPECT_NE(error.find("none.crv: cannot be opened"), std::string::npos) << error;

    // One sample of the elevation higher.
    level.elevation.samples[1000] ^= 1;
    EXPECT_FALSE(playback.Begin(level, path.c_str(), HashEvery, error));
    EXPECT_EQ(error, path + ": recorded on a different level");
}

// However a playback ends, the game lets go of its file at once: on Windows a file held
// open cannot be deleted or replaced, and the next replay may be recorded over it.
TEST_F(SessionReplay, PlaybackClosesItsFileWhenItEnds) {
    testreplay::Folder folder("closed");
    const std::string whole = folder / "whole.crv", cut = folder / "cut.crv";
    Record(whole, 1, ScriptedRecord, 300);
    testreplay::Bytes bytes = testreplay::ReadBytes(whole);
    bytes.resize(bytes.size() - 20);
    testreplay::WriteBytes(cut, bytes);
    Lines([&] {
        std::string error;
        ASSERT_TRUE(playback.Begin(level, whole.c_str(), HashEvery, error)) << error;
        EXPECT_TRUE(testreplay::HeldOpen(whole)) << "the check does not see an open replay";
        playback.End();
    });

    const struct {
        const char* name;
        std::string path;
        int stopAt;  // ticks played before Quit; -1 plays to the end
        ReplayStatus status;
    } cases[] = {
        {"played to its end", whole, -1, ReplayStatus::End},
        {"quit halfway", whole, 150, ReplayStatus::Tick},
        {"cut short", cut, -1, ReplayStatus::CutShort},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayStatus status = ReplayStatus::Tick;
        Replay(c.path, status, c.stopAt);
        EXPECT_EQ(status, c.status);
        EXPECT_FALSE(testreplay::HeldOpen(c.path));
    }

    // Refused for another level once its header was read.
    level.elevation.samples[1000] ^= 1;
    std::string error;
    EXPECT_FALSE(playback.Begin(level, whole.c_str(), HashEvery, error));
    EXPECT_FALSE(testreplay::HeldOpen(whole));
}

TEST_F(SessionReplay, RecordingThatCannotBeWrittenIsRefusedAtTheStart) {
    for (const char* path : {"/nonexistent-folder/session.crv", "/dev/full"}) {
        SCOPED_TRACE(path);
        GameRunStart start;
        start.recordTo = path;
        std::string error;
        EXPECT_FALSE(recording.Begin(level, start, error));
        EXPECT_EQ(error.rfind(std::string(path) + ": cannot be", 0), 0u) << error;
        recording.End();
    }
}
}  // namespace
