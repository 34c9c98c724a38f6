// The program's entry: start-up, the main loop, release.

#include "game/game.h"
#include "shell/main_loop.h"
#include "shell/shell_state.h"
#include "shell/start_up.h"

int main() {
    if (!StartUp()) return 1;
    if (LoadGame()) {
        ShowWindow(gameWindow);
        SetForegroundWindow(gameWindow);
        MainLoop();
    }
    ShutDown();
    return 0;
}
