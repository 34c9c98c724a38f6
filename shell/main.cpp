// The program's entry: the command line, start-up, the session in the main loop, release.

#include <cstdio>
#include <string>

#include "game/load_game.h"
#include "game/settings.h"
#include "menu/input_menu.h"
#include "platform/entry.h"
#include "platform/process.h"
#include "shell/command_line.h"
#include "shell/dedicated_host.h"
#include "shell/game_session.h"
#include "shell/headless.h"
#include "shell/main_loop.h"
#include "shell/net_menu_requests.h"
#include "shell/network_play.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

int GameMain(int argc, char** argv) {
    CommandLine line;
    std::string error;
    switch (ParseCommandLine(argc, argv, line, error)) {
        case CommandLineResult::Help:
            std::fputs(Usage().c_str(), stdout);
            return 0;
        case CommandLineResult::Wrong:
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        case CommandLineResult::Run:
            break;
    }
    // A program reading the hash lines may stop reading before the game ends: the game
    // plays on, and a recording still gets its end, instead of dying by SIGPIPE.
    IgnoreBrokenPipes();
    if (line.headless) return RunHeadless(line);
    if (line.dedicated) return RunDedicatedHost(line);

    // The player's settings decide how the window is made, so they come first.
    LoadSettings();
    if (!StartUp()) return 1;
    int status = 0;
    if (LoadGame()) {
        const bool network = NetworkPlay(line);
        // Any game but a replay has the Net game menu, before and after a network game.
        if (line.replay.empty()) OfferNetworkPlay(line);
        if (network ? BeginNetworkPlay(line, error) : BeginGameSession(line, error)) {
            WarnOfActionsWithoutKeys();
            ShowWindow(gameWindow);
            SetForegroundWindow(gameWindow);
            MainLoop();
            // A game begun from the Net game menu is left too; the game played alone
            // before it decides the status.
            status = network ? EndNetworkPlay() : EndGameSession();
            if (!network) EndNetworkPlay();
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        }
    }
    ShutDown();
    return status;
}
