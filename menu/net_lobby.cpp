#include "menu/net_lobby.h"

#include <utility>

NetLobby netLobby;

namespace {
NetRequest pending;
}

void RequestNet(NetRequestKind kind, const FoundGame& game) { pending = NetRequest{kind, game, {}}; }

void RequestReplay(const std::string& path) { pending = NetRequest{NetRequestKind::Replay, {}, path}; }

NetRequest TakeNetRequest() { return std::exchange(pending, NetRequest{}); }
