#pragma once

// What the Net game menus show and what they ask of the main loop, which looks for games,
// hosts and joins them. The loop writes here what it knows and takes the menus' requests;
// the menus read, ask and touch no network themselves.

#include <string>
#include <vector>

#include "net/lan_finder.h"

enum class NetRequestKind {
    None,
    Host,   // host a game with the current settings (on the default port unless --port)
    Join,   // join `game`
    Start,  // the host pressed fire: start with the people in now
    Leave,  // leave the game hosted or joined here
    Replay, // show the replay `replay` (from the Replays menu)
};

struct NetRequest {
    NetRequestKind kind = NetRequestKind::None;
    FoundGame game;      // Join
    std::string replay;  // Replay: its file
};

struct NetLobby {
    // True while the Join menu is shown: the loop looks for games (a LanFinder polled every
    // pass) and keeps `found` up to date with what it heard.
    bool searching = false;
    std::vector<FoundGame> found;
    // The game hosted or joined here: whether fire starts it here (this machine hosts it
    // without a set number of people), the people in it by name, and one line on where it
    // stands ("Hosting on port 28420", "This game is full"), which the loop shows over the
    // picture and the menus do not repeat.
    bool hosting = false;
    std::vector<std::string> people;
    std::string status;
    // The menus' latest request (RequestNet, RequestReplay), not yet taken.
    NetRequest request;
};
extern NetLobby netLobby;

// The menus' latest request; a later one replaces one not yet taken.
void RequestNet(NetRequestKind, const FoundGame& game = {});
// Asks for the replay file to be shown.
void RequestReplay(const std::string& path);
// The latest request, taken once: None when there is none.
NetRequest TakeNetRequest();
