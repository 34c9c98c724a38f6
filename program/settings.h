#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/lan_addresses.h"

// The player's choices kept between runs in "options.cfg" beside "keycfg.cfg": a text file
// of `name=value` lines, one setting each, all values whole numbers but the master servers'
// addresses. A new setting is one more member here and one more row in the table of
// settings.cpp; the format stays.
struct Settings {
    std::int32_t screenWidth = 1024;  // window size, from the Video menu's list of 4:3 sizes
    std::int32_t screenHeight = 768;
    std::int32_t fullScreen = 0;      // 1: desktop full screen on the window's display
    std::int32_t sfxVolume = 10;      // effects volume, 0 (silent) to 10
    std::int32_t musicVolume = 10;    // music volume, 0 (silent) to 10
    std::int32_t gameMode = 0;        // 0 Classic, 1 Skirmish
    std::int32_t pilotSkill = 0;      // Skirmish pilots: 0 Rookie, 1 Veteran, 2 Ace
    std::int32_t keepReplays = 1;     // 1: every game is recorded into the replays folder
    std::int32_t internet = 0;        // 1: a game hosted from the menus is listed by the master servers
    // The master servers that list games on the internet: "ADDRESS[:PORT]" with IPv4
    // addresses, separated by commas; empty for none.
    std::string master;
};

extern Settings settings;

// Sets `settings` from "options.cfg". A missing file gives the defaults. A setting that
// cannot be read (unknown name, not a number, out of range, a line or file too long) keeps
// its default; then the answer is false and `error` says in one line what was ignored.
bool LoadSettings(std::string& error);
// Writes every setting to "options.cfg" through a temporary file renamed over the old one;
// called for every change the player makes. False, with `error` saying why, when the file
// could not be written: the old file, if any, is left as it was, and the settings in memory
// keep their new values.
bool SaveSettings(std::string& error);

// Master servers named at most, in the settings and on the command line together.
inline constexpr std::size_t kMaxMasters = 8;
// "ADDRESS[:PORT], ..." as the `master` setting holds it (port 28900 if left out; empty for
// none). False, with `error` saying why, for anything else.
bool ParseMasterList(const std::string& text, std::vector<LanAddress>& out, std::string& error);

// The rules byte of the mode (and skill) the settings choose.
std::uint8_t LocalRulesByte();

// The parsing and formatting behind the two calls above, for a file's text.
// `problems` receives a short description of what was ignored, empty when nothing was.
Settings ParseSettings(const std::string& text, std::string& problems);
std::string FormatSettings(const Settings& s);
