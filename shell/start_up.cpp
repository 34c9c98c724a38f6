#include "shell/start_up.h"

#include <string>

#include "view/game_sound.h"
#include "input/input_subsystem.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "shell/opengl_setup.h"
#include "shell/shell_state.h"
#include "shell/video_mode.h"
#include "shell/window_procedure.h"
#include "view/world/terrain.h"

namespace {

constexpr const char* ClassName = "Corvelane";

void Fail(const char* what) {
    std::string text = std::string(what) + ": " + WindowSystemError();
    ShowErrorMessage("Corvelane", text.c_str());
}

}  // namespace

bool StartUp() {
    RegisterWindowClass(ClassName, WindowProcedure);
    gameWindow = CreateGameWindow(ClassName, "CorvelaneDBG", 0, -10, 1024, 768);
    if (!gameWindow) {
        Fail("Cannot open the game window");
        UnregisterWindowClass(ClassName);
        return false;
    }

    inputSubsystem = GetInterface();
    InputInitData init{ProgramInstance(), gameWindow};
    if (inputSubsystem) inputSubsystem->Initialize(&init);

    active = true;
    if (!InitOpenGL(gameWindow)) {
        Fail("Cannot set up OpenGL on the game window");
        ReleaseInterface();
        inputSubsystem = nullptr;
        DestroyGameWindow(gameWindow);
        gameWindow = nullptr;
        UnregisterWindowClass(ClassName);
        return false;
    }
    // After InitOpenGL, which sets the default 1024 x 768 picture.
    ApplyVideoSettings();
    ProbeCapabilities();
    // Sound is optional: without it the game plays on silently.
    StartSound();
    return true;
}

void ShutDown() {
    StopSound();
    ReleaseInterface();
    terrain.Release();
    UnregisterWindowClass(ClassName);
}
