#include "menu/input_menu.h"

#include <cstdio>

#include "game/game_input.h"
#include "game/key_bindings.h"
#include "menu/menu.h"

namespace {
constexpr KeyCode EscapeKey = 1;
constexpr int Choices = 6;
constexpr const char* Names[Choices] = {"Fire", "AltFire", "HardRight", "HardLeft", "Boost", "Brake"};
// The binding of each item in the key-binding block.
constexpr int BindingOf[Choices] = {4, 5, 2, 3, 0, 1};

// The item waiting for a key, -1 when none waits.
int waiting = -1;
// The key or button that ended the wait: the menu keeps the input until it is let go, so
// that its release neither clicks the menu nor, for Escape, closes it.
KeyCode held = 0;

void Reset() {
    waiting = -1;
    held = 0;
}
}  // namespace

void ChooseKey(int argument) {
    if (argument >= 0 && argument < Choices) waiting = argument;
}

void KeyLabel(int argument, char* label, std::size_t size) {
    if (argument < 0 || argument >= Choices) return;
    if (argument == waiting) {
        std::snprintf(label, size, "%s: press a key", Names[argument]);
        return;
    }
    char key[32];
    KeyName(*BindingAt(BindingOf[argument]), key, sizeof key);
    std::snprintf(label, size, "%s: %s", Names[argument], key);
}

InputMenu::~InputMenu() { Reset(); }

bool InputMenu::TakeInput() {
    if (held != 0) {
        if (!KeyDown(held)) held = 0;
        return true;
    }
    if (waiting < 0) return false;
    const KeyCode pressed = TakeFirstPress();
    if (pressed == 0) return true;
    // Escape opens the menu, so it cannot be bound: it cancels and keeps the old key.
    if (pressed != EscapeKey) BindKey(BindingOf[waiting], pressed);
    waiting = -1;
    held = pressed;
    return true;
}
