#pragma once

#include "net/enet_link.h"
#include "netgame/net_game.h"

// What the window's loop and the dedicated host's loop of a network game share.

// The hash lines of one network game on standard output: "tick 0" once the game has begun
// (call Print before the first tick runs; none on a machine that came in later), then the
// lines of the states every machine agrees on as they become final.
struct NetLines {
    bool on = false;  // hash lines were asked for
    bool begun = false;
    void Print(NetGame& game);
};

// The exit status a network game leaves: 1 when no host answered or took this machine,
// the machines fell out of sync (or this one lost its state), or a recording asked for
// was not made whole, else 0.
int NetGameStatus(const NetGame& game);

// A machine without a window says the game's notices on standard error, a line each.
void PrintNotices(NetGame& game);

// Leaves the game unless it has ended, and gives the link a moment (a quarter of a second
// at most) to tell every peer before it is closed.
void LeaveNetGame(EnetLink& link, NetGame& game);

// What a host answers machines looking for games, from now until the next call: its
// build, port and first round's rules, the people in, the places left and its person's
// name (none on a dedicated host, which is then listed by its address).
void AnnounceGame(EnetLink& link, const NetGame& game, const NetGameConfig& config);
