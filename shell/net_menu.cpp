#include "shell/net_menu.h"

#include <string>

#include "menu/net_lobby.h"
#include "program/game_search.h"
#include "program/net_options.h"
#include "platform/clock.h"
#include "program/command_line.h"
#include "program/settings.h"

namespace {
constexpr std::uint32_t RetryOpenMs = 1000;
}  // namespace

NetMenu::NetMenu(const CommandLine& line) : freshHashEvery(HashLineInterval(line)) {
    given.lan = line.lan;
    given.name = line.name;
    given.port = line.port;
    given.hashEvery = line.hashEvery;
    given.masters = line.masters;
}

NetMenu::~NetMenu() = default;

void NetMenu::Search() {
    if (!netLobby.searching) {
        finder.reset();
        openFailed = false;
        return;
    }
    const std::uint32_t now = TimeMs();
    if (!finder) {
        // A finder that cannot be opened (no network yet, no socket) is tried again once
        // a second, not on every pass.
        if (openFailed && now - failedAt < RetryOpenMs) return;
        std::string error;
        finder = GameSearch::Open(given.lan, MasterAddresses(given), error);
        openFailed = !finder;
        if (!finder) {
            failedAt = now;
            netLobby.status = error;
            return;
        }
    }
    finder->Poll(now);
    netLobby.found = finder->Games();
    netLobby.mastersNamed = finder->MastersNamed();
}

Command NetMenu::Serve() {
    Search();
    Command command = TakeCommand();
    // The command line's options complete what the menus ask.
    command.line.name = given.name;
    command.line.hashEvery = given.hashEvery;
    command.line.askedInMenus = true;
    if (command.kind == Command::Kind::Network && command.line.host) {
        command.line.port = given.port;
        command.line.publicGame = settings.internet != 0;
    }
    command.line.masters = given.masters;
    // A game of one after leaving prints hash lines as the command line's own game did.
    if (command.kind == Command::Kind::Play) command.line.hashEvery = freshHashEvery;
    return command;
}
