#include "shell/local_input.h"

#include "shell/game_input.h"
#include "shell/key_bindings.h"
#include "sim/player_control.h"
#include "sim/round.h"
#include "shell/settings.h"
#include "menu/menu.h"

std::int32_t cursorX = 0;
std::int32_t cursorY = 0;
bool menuOpen = false;
Menu* currentMenu = nullptr;
bool escapeDown = false;
bool clickDown = false;
bool clickHeld = false;

namespace {
constexpr KeyCode EscapeKey = 1;
constexpr KeyCode MenuClick = 259;  // the first mouse button

std::uint8_t pendingCommands = 0;  // chosen in the menu, not yet sent
// A menu waiting for a key to bind takes every key and button, Escape and clicks too;
// asked once per tick, before it, as asking takes the poll's key presses.
bool menuTakesInput = false;

// Adds the mouse motion and keeps the result within the cursor's range.
std::int32_t MoveCursor(std::int32_t cursor, std::int64_t delta) {
    const std::int64_t moved = cursor + delta;
    if (moved > CursorLimit) return CursorLimit;
    if (moved < -CursorLimit) return -CursorLimit;
    return static_cast<std::int32_t>(moved);
}

// Escape acts when it is let go: it opens the main menu, or goes back from the open one
// (Menu::EscapeTo), closing it where there is nothing to go back to.
void HandleEscape() {
    if (KeyDown(EscapeKey)) {
        escapeDown = true;
        return;
    }
    if (!escapeDown) return;
    const int back = currentMenu ? currentMenu->EscapeTo() : 0;
    if (menuOpen && back) {
        ShowMenu(back);
    } else if (menuOpen) {
        CloseMenu();
    } else {
        menuOpen = true;
        ShowMenu(1);
    }
    escapeDown = false;
}
}  // namespace

void HandleLocalInput() {
    cursorX = MoveCursor(cursorX, MouseDeltaX());
    cursorY = MoveCursor(cursorY, -static_cast<std::int64_t>(MouseDeltaY()));
    menuTakesInput = menuOpen && currentMenu && currentMenu->TakeInput();
    if (!menuTakesInput) HandleEscape();
}

// Only a press seen while the menu is open counts: the same button is the default Fire,
// and a shot held while Escape opens the menu, or a button held while the menu closes,
// must not click whatever lies under the cursor.
void HandleMenuPointer() {
    if (menuTakesInput) return;
    const bool down = KeyDown(MenuClick);
    const bool pressed = down && !clickHeld;
    clickHeld = down;
    if (!menuOpen || !currentMenu) {
        clickDown = false;
        return;
    }
    currentMenu->HandlePointer(false);
    if (pressed) {
        clickDown = true;
    } else if (!down && clickDown) {
        clickDown = false;
        currentMenu->HandlePointer(true);
    }
}

void RequestForfeit() { pendingCommands |= InputForfeit; }

PlayerInput ReadPlayerInput() {
    PlayerInput in;
    in.cursorX = static_cast<std::int16_t>(cursorX);
    in.cursorY = static_cast<std::int16_t>(cursorY);
    const struct {
        std::int32_t key;
        InputButton bit;
    } bound[] = {{keyBindings.Fire, InputFire},         {keyBindings.AltFire, InputAltFire},
                 {keyBindings.HardLeft, InputHardLeft}, {keyBindings.HardRight, InputHardRight},
                 {keyBindings.Boost, InputBoost},       {keyBindings.Brake, InputBrake},
                 {keyBindings.Gesture, InputGesture}};
    for (const auto& b : bound)
        if (KeyDown(b.key)) in.buttons |= b.bit;
    if (menuOpen) in.buttons |= InputMenuOpen;
    in.stroke = static_cast<std::uint8_t>(StrokeOf(MouseDeltaX(), MouseDeltaY()));
    in.commands = pendingCommands;
    pendingCommands = 0;
    in.rules = LocalRulesByte();
    return in;
}
