// The program's entry: start-up, the main loop, release.

#include "game/game.h"
#include "game/game_sound.h"
#include "game/settings.h"
#include "input/input_subsystem.h"
#include "shell/main_loop.h"
#include "shell/opengl_setup.h"
#include "shell/shell_state.h"
#include "shell/window_procedure.h"
#include "terrain/terrain.h"

int main() {
    // The player's settings decide how the window is made, so they come first.
    LoadSettings();
    RegisterWindowClass("Corvelane", WindowProcedure);
    gameWindow = CreateGameWindow("Corvelane", "CorvelaneDBG", 0, -10, 1024, 768);

    inputSubsystem = GetInterface();
    InputInitData init{nullptr, gameWindow};
    if (inputSubsystem) inputSubsystem->Initialize(&init);

    active = true;
    InitOpenGL(gameWindow);
    ProbeCapabilities();
    StartSound();

    if (LoadGame()) {
        ShowWindow(gameWindow);
        SetForegroundWindow(gameWindow);
        MainLoop();
    }

    StopSound();
    ReleaseInterface();
    terrain.Release();
    UnregisterWindowClass("Corvelane");
    return 0;
}
