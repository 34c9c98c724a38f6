#pragma once

#include <vector>

#include "net/lan_addresses.h"

struct CommandLine;

// The Net game menus' requests carried out in the window: looking for games while the Join
// menu is shown, hosting on the port asked (--port, or the default), joining the game clicked,
// starting the hosted game and leaving it.

// Puts a game played alone in the main loop with the Net game menu served each tick; the
// Join menu asks the command line's --lan addresses for games, or else the local networks'
// broadcast addresses; a game begun from the menus prints hash lines as --hash-every asks.
void OfferNetworkPlay(const CommandLine& line);

// Once each tick, after the game's own: looks for games while `netLobby.searching` (else
// closes the finder) and carries out the menus' latest request. A host or join that cannot
// begin says why in `netLobby.status`.
void ServeNetMenu();
