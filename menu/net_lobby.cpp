/*
 * Keeps one pending command: queuing overwrites it, and taking returns it and leaves a default
 * Command.
 */
#include "menu/net_lobby.h"

#include <utility>

NetLobby netLobby;

void QueueCommand(const Command& command) { netLobby.pending = command; }

Command TakeCommand() { return std::exchange(netLobby.pending, Command{}); }
