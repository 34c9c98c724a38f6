#pragma once

#include <cstdint>
#include <string>

// The player's choices kept between runs in "options.cfg" beside "keycfg.cfg": a text file
// of `name=value` lines, one setting each, all values whole numbers. A new setting is one
// more member here and one more row in the table of settings.cpp; the format stays.
struct Settings {
    std::int32_t screenWidth = 1024;  // window size, from the Video menu's list of 4:3 sizes
    std::int32_t screenHeight = 768;
    std::int32_t fullScreen = 0;      // 1: desktop full screen on the window's display
    std::int32_t sfxVolume = 10;      // effects volume, 0 (silent) to 10
    std::int32_t musicVolume = 10;    // music volume, 0 (silent) to 10
    std::int32_t gameMode = 0;        // 0 Classic, 1 Skirmish
    std::int32_t pilotSkill = 0;      // Skirmish pilots: 0 Rookie, 1 Veteran, 2 Ace
    std::int32_t keepReplays = 1;     // 1: every game is recorded into the replays folder
};

extern Settings settings;

// Sets `settings` from "options.cfg". A missing file gives the defaults silently; a
// setting that cannot be read (unknown name, not a number, out of range, a line or file
// too long) keeps its default, and one line on standard error says what was ignored.
void LoadSettings();
// Writes every setting to "options.cfg" through a temporary file renamed over the old one;
// called for every change the player makes. False when the file could not be written:
// the old file, if any, is left as it was, a notice on screen and a line on standard error
// give the reason, and the settings in memory keep their new values for this run.
bool SaveSettings();

// The rules byte of the mode (and skill) the settings choose.
std::uint8_t LocalRulesByte();

// The parsing and formatting behind the two calls above, for a file's text.
// `problems` receives a short description of what was ignored, empty when nothing was.
Settings ParseSettings(const std::string& text, std::string& problems);
std::string FormatSettings(const Settings& s);
