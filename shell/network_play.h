#pragma once

#include <string>

struct CommandLine;

// A network game in the window (--host or --join). Every 10 ms tick of the main loop hands
// the link's events to the game, reads this machine's record from the devices (the local
// pointer, Escape and the menu work as in a game played alone, and never reach the
// simulation but through the record), runs the game's tick at the session's pace with its
// sounds, and prints the hash lines of the ticks every machine agrees on. A host without
// --players starts the game when its person lets go of fire. The frame shows the
// gathering, "Waiting for NAME", or why the game ended over the picture; an end is also a
// line on standard error, and the window stays until the player quits.

// Opens the link and puts the network game's tick and frame in the main loop; a game played
// here until then ends its session first. False, with `error` set to one line for standard
// error, when the link cannot be made.
bool BeginNetworkPlay(const CommandLine& line, std::string& error);

// The network game running in the window; null when none does.
class NetGame;
NetGame* CurrentNetGame();

// Leaves the game (every connection closed), gives the loop back its calls from before
// the game began, and answers the exit status: 1 when the host refused this machine or
// the machines fell out of sync, else 0. 0 when no network game runs.
int EndNetworkPlay();

// Leaves the network game started from the Net game menu; an ordinary game of this
// machine's one person starts afresh by its settings.
void LeaveNetworkPlay();
