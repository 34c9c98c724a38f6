#pragma once

#include <functional>
#include <string>

#include "net/enet_link.h"
#include "netgame/net_game.h"

// What the window's network play and the dedicated host share of a network game.

// The hash lines of one network game on standard output: "tick 0" once the game has begun
// (call Print before the first tick runs; none on a machine that came in later), then the
// lines of the states every machine agrees on as they become final.
struct NetLines {
    bool on = false;  // hash lines were asked for
    bool begun = false;
    void Print(NetGame& net);
};

// The part of a pass every machine's network game runs around its tick: the hash lines of
// the ticks that became final, this machine's tick with `record` while the game ticks, and
// the lines again. True when a tick ran; its sounds are then in the game's sound requests.
bool TickNetGame(NetGame& net, NetLines& lines, const PlayerInput& record);

// Ends a network game: leaves it (LeaveNetGame), prints the lines of the ticks that became
// final as it was left (its recording holds them), says its last notices with `say`, and
// answers its exit status (NetGameStatus).
int EndNetGame(EnetLink& link, NetGame& net, NetLines& lines, const std::function<void(const std::string&)>& say);

// The exit status a network game leaves: 1 when no host answered or took this machine,
// the machines fell out of sync (or this one lost its state), or a recording asked for
// was not made whole, else 0.
int NetGameStatus(const NetGame& net);

// A machine without a window says the game's notices on standard error, a line each.
void SayOnStandardError(const std::string& notice);
void PrintNotices(NetGame& net);

// Leaves the game unless it has ended, and gives the link a moment (a quarter of a second
// at most) to tell every peer before it is closed.
void LeaveNetGame(EnetLink& link, NetGame& net);

// What a host answers machines looking for games, from now until the next call: its
// build, port and first round's rules, the people in, the places left and its person's
// name (none on a dedicated host, which is then listed by its address).
void AnnounceGame(EnetLink& link, const NetGame& net, const NetGameConfig& config);
// That announcement.
GameAnnouncement GameOf(const EnetLink& link, const NetGame& net, const NetGameConfig& config);
