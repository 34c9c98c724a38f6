#pragma once

namespace platform {

// The character that the current keyboard layout gives for a key code (set-1 scan code)
// with the modifier state as SDL last saw it: Shift and Caps Lock choose upper case, Num
// Lock turns the keypad into digits. 0 when the key gives no character.
unsigned short LayoutCharacter(int keyCode);

}  // namespace platform
