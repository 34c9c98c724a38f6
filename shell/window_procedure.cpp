/*
 * Handles the game window's messages: destruction posts the quit message, activation sets
 * machine.active, and a size change resizes the picture. Every other message goes to the default
 * procedure. TakeWindowMessage takes one waiting message, dispatches it and reports whether it was
 * the quit message.
 */
#include "shell/window_procedure.h"

#include "machine/machine_state.h"
#include "machine/video_mode.h"

std::intptr_t WindowProcedure(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                              std::intptr_t lParam) {
    switch (id) {
    case MsgDestroy:
        PostQuitMessage(0);
        return 0;
    case MsgActivate:
        machine.active = wParam != 0;
        // Unlike destruction and size, activation also reaches the default procedure.
        break;
    case MsgSize:
        SetPictureSize(static_cast<int>(wParam), static_cast<int>(lParam));
        return 0;
    default:
        break;
    }
    return DefaultWindowProc(window, id, wParam, lParam);
}

bool TakeWindowMessage(bool& quit) {
    Message msg;
    if (!PeekMessage(&msg, true)) return false;
    DispatchMessage(&msg);
    quit = msg.id == MsgQuit;
    return true;
}
