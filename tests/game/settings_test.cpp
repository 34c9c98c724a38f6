/*
 * Checks the settings text parser, then loading and saving the settings file. The table test feeds
 * text to ParseSettings and compares the formatted result with the expected Settings, where every
 * unreadable line must leave that field at its default. The file tests run LoadSettings and
 * SaveSettings on the global settings inside a fresh working folder, because the file name
 * "options.cfg" is fixed. They also check that a failed or cut-short load still applies what it
 * could read, and that saving never leaves a temporary file behind.
 */
#include "program/settings.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace {
namespace fs = std::filesystem;
using namespace std::string_literals;

// One parse case: the text to parse, the Settings it must give, and whether any problem must be
// reported.
struct DamagedCase {
    const char* what;
    std::string text;
    Settings expect;  // what the file gives: defaults wherever a line could not be read
    bool reported;
};

// Defaults with one integer field changed through a pointer to member, e.g.
// With(&Settings::sfxVolume, 3) is the default settings but with sfxVolume 3.
Settings With(std::int32_t Settings::*field, std::int32_t value) {
    Settings s;
    s.*field = value;
    return s;
}

// Defaults with only the master server list set, for cases where the list is kept as written.
Settings Masters(const char* list) {
    Settings s;
    s.master = list;
    return s;
}

TEST(SettingsText, EachDamagedLineFallsBackToItsDefault) {
    // The cases built with the s suffix are std::string literals that keep their embedded NUL
    // bytes; a plain literal would stop at the first NUL. The ranges follow the cases: pilot_skill
    // 2 is read but 3 is refused, keep_replays 0 is read but 2 is refused.
    const DamagedCase cases[] = {
        {"empty", "", Settings{}, false},
        {"comments and blanks", "# mine\n\n   \r\n", Settings{}, false},
        {"one good line among bad ones", "sfx_volume=3\nbogus=1\nmusic_volume=x\n",
         With(&Settings::sfxVolume, 3), true},
        {"spaces and CR LF", "  music_volume = 4 \r\n", With(&Settings::musicVolume, 4), false},
        {"out of range", "sfx_volume=11\ngame_mode=-1\npilot_skill=3\n", Settings{}, true},
        {"a skill level", "pilot_skill=2\n", With(&Settings::pilotSkill, 2), false},
        {"replays not kept", "keep_replays=0\n", With(&Settings::keepReplays, 0), false},
        {"replays kept, out of range", "keep_replays=2\n", Settings{}, true},
        {"not a whole number", "screen_width=1024.5\nscreen_height=\nfull_screen=1x\n",
         Settings{}, true},
        {"overflow", "screen_width=99999999999999999999\n", Settings{}, true},
        {"no equals sign", "sfx_volume 3\n", Settings{}, true},
        {"NUL inside a value", "sfx_volume=2\0junk\n"s, Settings{}, true},
        {"binary junk", "\xff\xfe\x00\x01=\x80\n\x1b[2J"s, Settings{}, true},
        {"last line without newline", "game_mode=1", With(&Settings::gameMode, 1), false},
        {"internet on", "internet=1\n", With(&Settings::internet, 1), false},
        {"master servers", "master = 192.0.2.1, 192.0.2.2:7\n", Masters("192.0.2.1, 192.0.2.2:7"), false},
        {"no master server", "master=\n", Settings{}, false},
        {"a master by name", "master=master.example\n", Settings{}, true},
        {"a master without its port", "master=192.0.2.1:\n", Settings{}, true},
        {"a master list with a hole", "master=192.0.2.1,,192.0.2.2\n", Settings{}, true},
        {"too many masters", "master=1.0.0.1,1.0.0.2,1.0.0.3,1.0.0.4,1.0.0.5,1.0.0.6,1.0.0.7,1.0.0.8,1.0.0.9\n",
         Settings{}, true},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problems;
        Settings s = ParseSettings(c.text, problems);
        // Compares through the formatted text, so this equality only covers the fields that
        // FormatSettings writes.
        EXPECT_EQ(FormatSettings(s), FormatSettings(c.expect));
        // Only checks whether any problem was reported, not how it is worded.
        EXPECT_EQ(!problems.empty(), c.reported) << problems;
    }
}

// Runs in an empty folder of its own, since the file name is fixed.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override {
        old = fs::current_path();
        // The process id in the name keeps parallel test processes apart. remove_all clears
        // anything left in the folder by an earlier run with the same id.
        dir = fs::temp_directory_path() / ("settings-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        // Moves back out of the folder before deleting it, then resets the global settings so that
        // later tests start from defaults.
        fs::current_path(old);
        fs::remove_all(dir);
        settings = Settings{};
    }
    fs::path old, dir;
};

TEST_F(SettingsFile, MissingFileGivesDefaultsAndSavedSettingsComeBack) {
    // A value that is not the default, so the check below proves that a missing file puts the
    // defaults back and is not an error.
    settings.sfxVolume = 0;
    std::string error;
    EXPECT_TRUE(LoadSettings(error));
    EXPECT_EQ(FormatSettings(settings), FormatSettings(Settings{}));

    // Positional initialisation, so these values follow the order of the fields in Settings.
    settings = Settings{1280, 960, 1, 2, 7, 1, 2, 0, 1, "192.0.2.1:5000, 192.0.2.9"};
    ASSERT_TRUE(SaveSettings(error)) << error;
    // One entry means options.cfg alone: the temporary file was renamed into place or removed.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no temporary file left";
    const std::string written = FormatSettings(settings);
    settings = Settings{};
    EXPECT_TRUE(LoadSettings(error));
    EXPECT_EQ(error, "");
    EXPECT_EQ(FormatSettings(settings), written);
}

TEST_F(SettingsFile, EnormousFileReadsOnlyItsStart) {
    {
        std::ofstream out("options.cfg", std::ios::binary);
        out << "music_volume=6\n";
        const std::string junk(1 << 20, 'z');
        // 8 MiB on one line, far beyond the 64 KiB limit, so the sfx_volume line after it is never
        // reached.
        for (int i = 0; i < 8; ++i) out << junk;
        out << "\nsfx_volume=1\n";
    }
    std::string error;
    // A false result still keeps what came before the limit: music_volume is 6, and sfx_volume
    // stays at its default of 10.
    EXPECT_FALSE(LoadSettings(error));
    EXPECT_EQ(error, "options.cfg: larger than 64 KiB, the rest was not read; those settings keep their defaults");
    EXPECT_EQ(settings.musicVolume, 6);
    EXPECT_EQ(settings.sfxVolume, 10);
}

// A folder named "options.cfg", which no file can replace, makes the last step fail: it
// stays as it was, and the temporary file written before is gone.
TEST_F(SettingsFile, FailedReplaceKeepsWhatWasThere) {
    fs::create_directory("options.cfg");
    // A file inside the folder lets the test prove that the failed save left the folder's contents
    // unchanged.
    std::ofstream("options.cfg/inside") << "sfx_volume=4\n";
    settings.sfxVolume = 9;
    std::string error;
    EXPECT_FALSE(SaveSettings(error));
    EXPECT_TRUE(error.starts_with("Settings could not be saved to options.cfg: ")) << error;
    std::ifstream in("options.cfg/inside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "sfx_volume=4\n");
    // Here the single entry is the options.cfg folder.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1) << "no temporary file left";
}
}  // namespace
