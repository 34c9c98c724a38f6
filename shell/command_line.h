#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "net/lan_addresses.h"
#include "net/lan_discovery.h"

// What the program is asked to do on its command line. No option at all plays a game in a
// window, as the program always has.
struct CommandLine {
    std::string record;           // --record FILE: play, and write the session to FILE
    std::string replay;           // --replay FILE: show the session recorded in FILE
    bool headless = false;        // --headless: no window, OpenGL, sound or input plug-in
    std::uint32_t hashEvery = 0;  // --hash-every N; 0 when not given
    // Set when the menus ask, not the command line: --record and --replay then bring no
    // hash lines of their own (only --hash-every does), and a replay chosen in the Replays
    // list goes back to it when it is left.
    bool askedInMenus = false;
    bool help = false;            // --help
    bool version = false;         // --version
    bool sayMenus = false;        // --say-menus

    // Network play: a host (--host, or --dedicated without a window and a craft of its
    // own) or a joiner (--join); neither for a game played alone.
    bool host = false;              // --host [PORT]
    bool dedicated = false;         // --dedicated
    // The host's port (0: any free one), or the port joined; without --host, --join or
    // --dedicated, the port a game hosted from the Net game menu listens on (--port PORT).
    std::uint16_t port = DefaultGamePort;
    bool menuPort = false;          // --port PORT
    std::string join;               // --join ADDRESS[:PORT]: the host's address
    std::string name;               // --name NAME; empty: the login name
    int players = 0;                // --players N; 0: the host starts by firing
    int inputDelay = -1;            // --input-delay TICKS; -1: the default
    // --lan ADDRESS[:PORT], once or more: where the Join menu looks for games; none: the
    // broadcast address of each local network.
    std::vector<LanAddress> lan;
};

enum class CommandLineResult {
    Run,    // start as `CommandLine` says
    Help,     // --help: print Usage() and end with status 0
    Version,  // --version: print the version and the simulation's build identifier, end with status 0
    Wrong,  // a usage error: print the one-line `error` and end with status 2
};

// Reads the arguments after the program's name. A usage error (an unknown option, a
// missing or bad value, options that do not go together) leaves one line in `error` that
// names the option and points to --help.
CommandLineResult ParseCommandLine(int argc, const char* const* argv, CommandLine& line, std::string& error);

// The text --help prints: every option with its value and what it does.
std::string Usage();

// The ticks between hash lines: as asked, or 1000 when the command line records or replays;
// 0 (no hash lines at all) otherwise.
std::uint32_t HashLineInterval(const CommandLine& line);

// Whether the command line asks for a network game.
inline bool AsksNetworkGame(const CommandLine& line) { return line.host || line.dedicated || !line.join.empty(); }
