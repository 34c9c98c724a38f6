/*
 * Carries out the Net game menus' requests. Search keeps a game finder open only while the lobby
 * is searching, polls it and copies the games found into netLobby, and waits a second before
 * retrying a failed open. Serve runs Search first, then turns the latest request into a Command
 * that carries the command line's name and hash interval.
 */
#include "shell/net_menu_requests.h"

#include <chrono>
#include <string>

#include "menu/net_lobby.h"
#include "net/lan_finder.h"

namespace {
constexpr std::uint32_t RetryOpenMs = 1000;

std::uint32_t NowMs() {
    using namespace std::chrono;
    // The steady clock's milliseconds are cut to 32 bits and wrap after about 49.7 days; the
    // unsigned difference now - failedAt still measures the wait across a wrap.
    return std::uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace

// freshHashEvery is worked out from the whole command line, while given keeps only the options the
// menus' commands reuse.
NetMenu::NetMenu(const CommandLine& line) : freshHashEvery(HashLineInterval(line)) {
    given.lan = line.lan;
    given.name = line.name;
    given.port = line.port;
    given.hashEvery = line.hashEvery;
}

NetMenu::~NetMenu() = default;

void NetMenu::Search() {
    // Clearing openFailed here lets the next search open a finder at once, with no wait left over
    // from an earlier failure.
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
        // For example, an open that fails at 5000 ms makes the passes up to 5999 return early, and
        // the one at 6000 or later tries again.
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

Command NetMenu::Serve() {
    Search();
    const NetRequest request = TakeNetRequest();
    // Every command carries the name, the hash interval and askedInMenus, even when there is no
    // request.
    Command command;
    command.line.name = given.name;
    command.line.hashEvery = given.hashEvery;
    command.line.askedInMenus = true;
    switch (request.kind) {
        case NetRequestKind::None:
            break;
        case NetRequestKind::Host:
            command.kind = Command::Kind::Network;
            command.line.host = true;
            command.line.port = given.port;
            break;
        case NetRequestKind::Join:
            command.kind = Command::Kind::Network;
            // A join goes to the address and port the found game reported, not to --port.
            command.line.join = FormatIpv4(request.game.at.ipv4);
            command.line.port = request.game.at.port;
            break;
        case NetRequestKind::Start:
            command.kind = Command::Kind::Start;
            break;
        case NetRequestKind::Leave:
            command.kind = Command::Kind::Play;
            // Leaving uses the interval worked out at construction, not the one the menus' games
            // use.
            command.line.hashEvery = freshHashEvery;
            break;
        case NetRequestKind::Replay:
            command.kind = Command::Kind::Replay;
            command.line.replay = request.replay;
            break;
    }
    return command;
}
