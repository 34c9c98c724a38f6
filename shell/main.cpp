// The program's entry: the command line, start-up, the activities in the window's loop, release.

#include <cstdio>
#include <string>

#include "shell/load_game.h"
#include "shell/local_input.h"
#include "program/settings.h"
#include "sim/sim_state.h"
#include "menu/input_menu.h"
#include "menu/menu.h"
#include "platform/entry.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/window.h"
#include "shell/activity_owner.h"
#include "program/command_line.h"
#include "server/dedicated_host.h"
#include "program/list_games.h"
#include "shell/headless.h"
#include "machine/kept_replays.h"
#include "shell/local_game.h"
#include "machine/machine_state.h"
#include "shell/start_up.h"

namespace {

// What the program says when it ends at start-up goes to its standard stream, and where
// nobody reads that (a program started from the desktop) to a message box, with `more`.
void SayAtStart(std::FILE* stream, const std::string& text, const std::string& more = "") {
    std::fputs(text.c_str(), stream);
    std::fflush(stream);
    if (StandardErrorSeen()) return;
    if (stream == stderr) ShowErrorMessage("Corvelane", (text + more).c_str());
    else ShowMessageBox("Corvelane", (text + more).c_str());
}

}  // namespace

int GameMain(int argc, char** argv) {
    CommandLine line;
    std::string error;
    switch (ParseCommandLine(argc, argv, line, error)) {
        case CommandLineResult::Help:
            SayAtStart(stdout, Usage());
            return 0;
        case CommandLineResult::Version:
            SayAtStart(stdout, VersionLine() + "\n");
            return 0;
        case CommandLineResult::Wrong:
            SayAtStart(stderr, error + "\n",
                       "\nStarted without options, Corvelane plays a game in its window: "
                       "from its Start-menu entry, or Corvelane.exe in its folder.");
            return 2;
        case CommandLineResult::Run:
            break;
    }
    // Everything the game writes itself goes to its own folder.
    if (!WorkInDataFolder(line, error)) std::fprintf(stderr, "%s\n", error.c_str());
    // A program reading the hash lines may stop reading before the game ends: the game
    // plays on, and a recording still gets its end, instead of dying by SIGPIPE.
    IgnoreBrokenPipes();
    if (line.headless) return RunHeadless(line);
    if (line.dedicated) return RunDedicatedHost(line);
    if (line.list) return ListGames(line);

    menus.sayMenus = line.sayMenus;
    // The player's settings decide how the window is made, so they come first.
    if (std::string ignored; !LoadSettings(ignored)) std::fprintf(stderr, "%s\n", ignored.c_str());
    // Every game's replay is kept beside the settings file, while the settings say so.
    keptReplayFolder.path = "replays";
    if (!StartUp()) return 1;
    int status = 0;
    SimState game;
    if (LoadGame()) {
        // The world shows from the first frame: a game of this machine's one person by its
        // settings, until the activity begun (a game, a replay, a network game) starts its own.
        StartGameOfOne(game);
        ActivityOwner owner(line, game);
        if (owner.Carry(CommandFrom(line), error)) {
            WarnOfActionsWithoutKeys();
            ShowWindow(machine.gameWindow);
            SetForegroundWindow(machine.gameWindow);
            // Logging off or shutting down may end the process at once: the recording and
            // the network game are finished first.
            SetSessionEndCall([&owner] { owner.End(); });
            owner.Run();
            SetSessionEndCall(nullptr);
            status = owner.End();
        } else {
            SayAtStart(stderr, error + "\n");
            status = 1;
        }
    }
    ShutDown();
    return status;
}
