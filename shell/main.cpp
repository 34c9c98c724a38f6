// The program's entry: the command line, start-up, the session in the main loop, release.

#include <cstdio>
#include <string>

#include "shell/load_game.h"
#include "shell/local_input.h"
#include "sim/round.h"
#include "machine/settings.h"
#include "sim/sim_state.h"
#include "menu/input_menu.h"
#include "menu/menu.h"
#include "platform/entry.h"
#include "platform/process.h"
#include "replay/build_id.h"
#include "shell/activity_owner.h"
#include "shell/command_line.h"
#include "shell/dedicated_host.h"
#include "shell/headless.h"
#include "machine/kept_replays.h"
#include "shell/main_loop.h"
#include "machine/machine_state.h"
#include "shell/start_up.h"
#include "view/world/terrain.h"

int GameMain(int argc, char** argv) {
    CommandLine line;
    std::string error;
    switch (ParseCommandLine(argc, argv, line, error)) {
        case CommandLineResult::Help:
            std::fputs(Usage().c_str(), stdout);
            return 0;
        case CommandLineResult::Version:
            std::printf("Corvelane %s (simulation %016llx)\n", CORVELANE_VERSION,
                        static_cast<unsigned long long>(SimulationBuildId()));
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

    menus.sayMenus = line.sayMenus;
    // The player's settings decide how the window is made, so they come first.
    LoadSettings();
    // Every game's replay is kept beside the settings file, while the settings say so.
    keptReplayFolder.path = "replays";
    if (!StartUp()) return 1;
    int status = 0;
    SimState game;
    if (LoadGame()) {
        // The world shows from the first frame: a game of this machine's one person by its
        // settings, until the session (or the network game) starts its own.
        SimStart start;
        start.rules = RulesFromByte(LocalRulesByte());
        StartSimulation(game, terrain.level, start);
        ActivityOwner owner(line, game);
        if (owner.Carry(CommandFrom(line), error)) {
            WarnOfActionsWithoutKeys();
            ShowWindow(machine.gameWindow);
            SetForegroundWindow(machine.gameWindow);
            TickPace pace;
            MainLoop(owner.WindowCalls(), pace);
            status = owner.End();
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
            status = 1;
        }
    }
    ShutDown();
    return status;
}
