#pragma once

#include "platform/window.h"

// The game window's procedure: tracks activation and ends the message loop when the
// window is destroyed.
std::intptr_t WindowProcedure(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                              std::intptr_t lParam);

// Takes one message from the queue and dispatches it: true when there was one, with `quit`
// set once it was the quit message.
bool TakeWindowMessage(bool& quit);
