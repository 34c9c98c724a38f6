#include "shell/net_menu_requests.h"

#include <chrono>
#include <memory>
#include <string>

#include "menu/net_lobby.h"
#include "net/lan_finder.h"
#include "netgame/net_game.h"
#include "shell/command_line.h"
#include "shell/game_session.h"
#include "shell/local_tick.h"
#include "shell/main_loop.h"
#include "shell/network_play.h"
#include "shell/notice.h"

namespace {
// What the command line gave for games begun from the menus: the --lan addresses, the
// name, the port to host on and the interval of hash lines.
CommandLine given;
std::unique_ptr<LanFinder> finder;
constexpr std::uint32_t RetryOpenMs = 1000;
bool openFailed = false;
std::uint32_t failedAt = 0;

void PlainTick() {
    LocalTick();
    ServeNetMenu();
}

std::uint32_t NowMs() {
    using namespace std::chrono;
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Search() {
    if (!netLobby.searching) {
        finder.reset();
        openFailed = false;
        return;
    }
    const std::uint32_t now = NowMs();
    if (!finder) {
        // A finder that cannot be opened (no network yet, no socket) is tried again once
        // a second, not on every pass.
        if (openFailed && now - failedAt < RetryOpenMs) return;
        std::string error;
        finder = LanFinder::Open(QueryAddresses(given.lan), error);
        openFailed = !finder;
        if (!finder) {
            failedAt = now;
            netLobby.status = error;
            return;
        }
    }
    finder->Poll(now);
    netLobby.found = finder->Games();
}

// Hosts or joins as the command line would; a game running already is left first.
void Begin(const CommandLine& line) {
    LeaveNetworkPlay();
    std::string error;
    if (!BeginNetworkPlay(line, error)) ShowNotice(error);
}
}  // namespace

void OfferNetworkPlay(const CommandLine& line) {
    given = CommandLine{};
    given.lan = line.lan;
    given.name = line.name;
    given.port = line.port;
    given.hashEvery = line.hashEvery;
    loopCalls.tick = PlainTick;
}

void ServeNetMenu() {
    Search();
    const NetRequest request = TakeNetRequest();
    CommandLine line;
    line.name = given.name;
    line.hashEvery = given.hashEvery;
    switch (request.kind) {
        case NetRequestKind::None:
            break;
        case NetRequestKind::Host:
            line.host = true;
            line.port = given.port;
            Begin(line);
            break;
        case NetRequestKind::Join:
            line.join = FormatIpv4(request.game.at.ipv4);
            line.port = request.game.at.port;
            Begin(line);
            break;
        case NetRequestKind::Start:
            if (NetGame* game = CurrentNetGame()) game->StartNow();
            break;
        case NetRequestKind::Leave:
            LeaveNetworkPlay();
            BeginFreshGameSession();
            netLobby.status.clear();
            break;
    }
}
