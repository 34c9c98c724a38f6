#include "platform/input/keyboard_layout.h"

#include <windows.h>

namespace platform {

KeyboardLayout CurrentKeyboardLayout() { return {GetKeyboardLayout(0)}; }

// The key code is the scan code: to a virtual key in the layout, then through the layout's
// translation with the thread's key states (all up when they cannot be had). A dead key
// gives its accent.
unsigned short LayoutCharacter(KeyboardLayout layout, int keyCode)
{
    const auto hkl = static_cast<HKL>(layout.handle);
    BYTE states[256] = {};
    if (!GetKeyboardState(states))
        ZeroMemory(states, sizeof states);
    const auto scanCode = static_cast<UINT>(keyCode);
    const UINT virtualKey = MapVirtualKeyExA(scanCode, MAPVK_VSC_TO_VK, hkl);
    WORD buffer = 0;
    const int produced = ToAsciiEx(virtualKey, scanCode, states, &buffer, 0, hkl);
    return produced != 0 ? buffer : 0;
}

}  // namespace platform
