#include "menu/net_lobby.h"

#include <utility>

NetLobby netLobby;

void RequestNet(NetRequestKind kind, const FoundGame& game) { netLobby.request = NetRequest{kind, game, {}}; }

void RequestReplay(const std::string& path) { netLobby.request = NetRequest{NetRequestKind::Replay, {}, path}; }

NetRequest TakeNetRequest() { return std::exchange(netLobby.request, NetRequest{}); }
