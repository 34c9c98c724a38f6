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
    bool noReplays = false;         // --no-replays: a dedicated host keeps no replays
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
    // Internet play: --master ADDRESS[:PORT], once or more, the master servers that list
    // games (none: the settings' `master`); --public, a host listed by them with its port
    // opened on the router; --list, print the games found and end.
    std::vector<LanAddress> masters;
    bool publicGame = false;
    bool list = false;
};

// What to run next, asked on the command line or in the menus: one record for both.
struct Command {
    enum class Kind {
        None,     // nothing
        Play,     // a game of this machine's one person, recorded as `line.record` asks
        Replay,   // the replay `line.replay` names
        Network,  // host or join as `line` says
        Start,    // the hosted game starts with the people in
    };
    Kind kind = Kind::None;
    CommandLine line;  // the options of what is asked
};
