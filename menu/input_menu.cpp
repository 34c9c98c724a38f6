#include "menu/input_menu.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

#include "machine/game_input.h"
#include "machine/key_bindings.h"
#include "menu/menu.h"
#include "program/notice.h"

namespace {
constexpr KeyCode EscapeKey = 1;
constexpr int Choices = 6;
// The binding of each item in the key-binding block: Fire, AltFire, HardRight, HardLeft,
// Boost, Brake.
constexpr int BindingOf[Choices] = {4, 5, 2, 3, 0, 1};

// Long enough to be read during the countdown and the first seconds of play.
constexpr int StartUpNoticeSeconds = 15;

// The binding being chosen: the item waiting for a key (-1 when none waits), and the key
// or button that ended the wait, which the menu keeps until it is let go, so that its
// release neither clicks the menu nor, for Escape, closes it.
struct KeyChoice {
    int waiting = -1;
    KeyCode held = 0;
};
KeyChoice choice;

void Reset() { choice = KeyChoice{}; }
}  // namespace

void ChooseKey(int argument) {
    if (argument >= 0 && argument < Choices) choice.waiting = argument;
}

void KeyLabel(int argument, char* label, std::size_t size) {
    if (argument < 0 || argument >= Choices) return;
    if (argument == choice.waiting) {
        std::snprintf(label, size, "%s: press a key", BindingName(BindingOf[argument]));
        return;
    }
    char key[32];
    KeyName(*BindingAt(BindingOf[argument]), key, sizeof key);
    std::snprintf(label, size, "%s: %s", BindingName(BindingOf[argument]), key);
}

InputMenu::~InputMenu() { Reset(); }

void WarnOfActionsWithoutKeys() {
    // The actions of this menu in one notice, in the menu's order.
    std::vector<const char*> unbound;
    for (int i = 0; i < Choices; ++i) {
        if (!IsKeyOrButton(*BindingAt(BindingOf[i]))) unbound.push_back(BindingName(BindingOf[i]));
    }
    if (!unbound.empty()) {
        std::string text;
        for (std::size_t i = 0; i < unbound.size(); ++i) {
            if (i > 0) text += i + 1 == unbound.size() ? " and " : ", ";
            text += unbound[i];
        }
        text += unbound.size() == 1 ? " has no key: set one in Options > Input"
                                    : " have no key: set them in Options > Input";
        ShowNotice(text, StartUpNoticeSeconds);
    }
    // The others no menu sets: only the default keys bring them back.
    for (int b = 0; b < BindingCount; ++b) {
        if (std::find(std::begin(BindingOf), std::end(BindingOf), b) != std::end(BindingOf)) continue;
        if (!IsKeyOrButton(*BindingAt(b)))
            ShowNotice(std::string(BindingName(b)) + " has no key: delete keycfg.cfg to get the default keys back",
                       StartUpNoticeSeconds);
    }
}

bool InputMenu::TakeInput() {
    if (choice.held != 0) {
        if (!KeyDown(choice.held)) choice.held = 0;
        return true;
    }
    if (choice.waiting < 0) return false;
    const KeyCode pressed = TakeFirstPress();
    if (pressed == 0) return true;
    // Escape opens the menu, so it cannot be bound: it cancels and keeps the old key.
    if (pressed != EscapeKey) BindKey(BindingOf[choice.waiting], pressed);
    choice.waiting = -1;
    choice.held = pressed;
    return true;
}
