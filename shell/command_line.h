#pragma once

#include <cstdint>
#include <string>

// What the program is asked to do on its command line. No option at all plays a game in a
// window, as the program always has.
struct CommandLine {
    std::string record;           // --record FILE: play, and write the session to FILE
    std::string replay;           // --replay FILE: show the session recorded in FILE
    bool headless = false;        // --headless: no window, OpenGL, sound or input plug-in
    std::uint32_t hashEvery = 0;  // --hash-every N; 0 when not given
    bool help = false;            // --help
};

enum class CommandLineResult {
    Run,    // start as `CommandLine` says
    Help,   // --help: print Usage() and end with status 0
    Wrong,  // a usage error: print the one-line `error` and end with status 2
};

// Reads the arguments after the program's name. A usage error (an unknown option, a
// missing or bad value, options that do not go together) leaves one line in `error` that
// names the option and points to --help.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);

// The text --help prints: every option with its value and what it does.
std::string Usage();

// The ticks between hash lines: as asked, or 1000 when recording or replaying; 0 (no hash
// lines at all) for a plain game.
std::uint32_t HashLineInterval(const CommandLine& line);
