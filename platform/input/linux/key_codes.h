#pragma once

#include <SDL_scancode.h>

namespace platform {

// Keyboard key codes are the PC set-1 scan codes (1 Escape, 17 W, 57 Space, extended keys
// with 0x80 set: 200 Up, 203 Left ...). 0 means the key has no code.
int KeyCodeFromScancode(SDL_Scancode scancode);

// The SDL scancode of a key code; SDL_SCANCODE_UNKNOWN when no key has that code.
SDL_Scancode ScancodeFromKeyCode(int keyCode);

}  // namespace platform
