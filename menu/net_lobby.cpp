#include "menu/net_lobby.h"

#include <utility>

NetLobby netLobby;

namespace {
Command pending;
}

void QueueCommand(const Command& command) { pending = command; }

Command TakeCommand() { return std::exchange(pending, Command{}); }
