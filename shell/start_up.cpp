/*
 * StartUp registers the window class, opens the window, sets up the input plug-in and OpenGL,
 * applies the video settings, probes capabilities and starts sound. A failed window or OpenGL step
 * shows a message box, undoes the steps already done and returns false. ShutDown stops the sound,
 * then releases the input plug-in and the terrain, and unregisters the class.
 */
#include "shell/start_up.h"

#include <string>

#include "view/game_sound.h"
#include "input/input_subsystem.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "view/opengl_setup.h"
#include "program/settings.h"
#include "machine/machine_state.h"
#include "machine/video_mode.h"
#include "shell/window_procedure.h"
#include "view/world/terrain.h"

namespace {

constexpr const char* ClassName = "Corvelane";

// The message box joins the failed step with the window system's own error text.
void Fail(const char* what) {
    std::string text = std::string(what) + ": " + WindowSystemError();
    ShowErrorMessage("Corvelane", text.c_str());
}

}  // namespace

bool StartUp() {
    RegisterWindowClass(ClassName, WindowProcedure);
    // The window is 1024 by 768, placed at x 0, y -10.
    machine.gameWindow = CreateGameWindow(ClassName, "CorvelaneDBG", 0, -10, 1024, 768);
    if (!machine.gameWindow) {
        Fail("Cannot open the game window");
        // Unregistering leaves nothing behind when startup fails.
        UnregisterWindowClass(ClassName);
        return false;
    }

    machine.inputSubsystem = GetInterface();
    InputInitData init{ProgramInstance(), machine.gameWindow};
    // Without an input plug-in startup continues, and no device is initialized.
    if (machine.inputSubsystem) machine.inputSubsystem->Initialize(&init);

    machine.active = true;
    if (!InitOpenGL(machine.gameWindow)) {
        Fail("Cannot set up OpenGL on the game window");
        // Teardown runs in the reverse order of setup: input, then window, then class.
        ReleaseInterface();
        machine.inputSubsystem = nullptr;
        DestroyGameWindow(machine.gameWindow);
        machine.gameWindow = nullptr;
        UnregisterWindowClass(ClassName);
        return false;
    }
    // After InitOpenGL, which sets the default 1024 x 768 picture.
    ApplyVideoSettings();
    ProbeCapabilities();
    // Sound is optional: without it the game plays on silently.
    StartSound(settings.sfxVolume, settings.musicVolume);
    return true;
}

void ShutDown() {
    StopSound();
    ReleaseInterface();
    terrain.Release();
    UnregisterWindowClass(ClassName);
}
