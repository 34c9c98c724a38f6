// The program's entry: start-up, the main loop, release.

#include "game/load_game.h"
#include "game/settings.h"
#include "menu/input_menu.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

int main() {
    // The player's settings decide how the window is made, so they come first.
    LoadSettings();
    if (!StartUp()) return 1;
    if (LoadGame()) {
        WarnOfActionsWithoutKeys();
        ShowWindow(gameWindow);
        SetForegroundWindow(gameWindow);
        MainLoop();
    }
    ShutDown();
    return 0;
}
