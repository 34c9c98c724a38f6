#pragma once

// What the Net game menus show and what they ask of the main loop, which looks for games,
// hosts and joins them. The loop writes here what it knows and takes the menus' commands;
// the menus read, ask and touch no network themselves.

#include <string>
#include <vector>

#include "net/lan_finder.h"
#include "program/command.h"

struct NetLobby {
    // True while the Join menu is shown: the loop looks for games on this network and
    // through the master servers (a GameSearch polled every pass) and keeps `found` up to
    // date with what it heard; `mastersNamed` says whether any master is asked.
    bool searching = false;
    std::vector<FoundGame> found;
    bool mastersNamed = false;
    // Where others join the game hosted here, two lines at most: "192.168.1.5:28420" on
    // this machine's networks, then the public address once known, "203.0.113.7:28420
    // (internet)", in place of a second network's.
    std::vector<std::string> addresses;
    // The game hosted or joined here: whether fire starts it here (this machine hosts it
    // without a set number of people), the people in it by name, and one line on where it
    // stands ("Hosting on port 28420", "This game is full"), which the loop shows over the
    // picture and the menus do not repeat.
    bool hosting = false;
    std::vector<std::string> people;
    std::string status;
    // The menus' latest command (QueueCommand), not yet taken.
    Command pending;
};
extern NetLobby netLobby;

// The menus' latest command for the loop to carry out, the same record the command line
// gives (host, join, start, leave for a game of one, show a replay); a later one replaces
// one not yet taken.
void QueueCommand(const Command& command);
// The latest command, taken once: Kind::None when there is none.
Command TakeCommand();
