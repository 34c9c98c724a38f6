#pragma once

#include <cstdint>
#include <memory>

#include "program/command.h"

class GameSearch;

// The Net game menus in the window: looks for games while the Join menu is shown, and
// completes the commands the menus queue with the command line's options: host on the port
// asked (--port, or the default; listed on the internet as the settings' Internet switch
// says), join the game clicked, start the hosted game, leave for a
// fresh game of this machine's one person, show a replay.
class NetMenu {
public:
    // The Join menu asks the command line's --lan addresses for games, or else the local
    // networks' broadcast addresses, and the master servers named (MasterAddresses); a game begun from the menus prints hash lines as
    // --hash-every asks, and a fresh game after leaving as the command line's own did.
    explicit NetMenu(const CommandLine& line);
    ~NetMenu();

    // Once each tick, after the game's own: looks for games while `netLobby.searching`
    // (else closes the finder) and answers the menus' latest command.
    Command Serve();

private:
    void Search();

    CommandLine given;  // --lan, --master, --name, --port and --hash-every
    std::uint32_t freshHashEvery = 0;
    std::unique_ptr<GameSearch> finder;
    bool openFailed = false;
    std::uint32_t failedAt = 0;
};
