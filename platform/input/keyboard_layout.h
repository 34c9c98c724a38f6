#pragma once

namespace platform {

// A keyboard layout as the system names it.
struct KeyboardLayout {
    void* handle = nullptr;
};

// The calling thread's keyboard layout.
KeyboardLayout CurrentKeyboardLayout();

// The character that the layout gives for a key code (set-1 scan code) with the keyboard's
// modifier state: Shift and Caps Lock choose upper case, Num Lock turns the keypad into
// digits. 0 when the key gives no character.
unsigned short LayoutCharacter(KeyboardLayout layout, int keyCode);

}  // namespace platform
