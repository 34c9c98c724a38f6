#include "shell/local_input.h"

#include "machine/game_input.h"
#include "machine/key_bindings.h"
#include "sim/player_control.h"
#include "sim/round.h"
#include "program/settings.h"
#include "menu/menu.h"
#include "program/notice.h"
#include "sim/sim_state.h"
#include "view/screen.h"
#include "view/scoreboard.h"
#include "program/view.h"

LocalInput localInput;

namespace {
constexpr KeyCode EscapeKey = 1;
constexpr KeyCode MenuClick = 259;  // the first mouse button

// Adds the mouse motion and keeps the result within the cursor's range.
std::int32_t MoveCursor(std::int32_t cursor, std::int64_t delta) {
    const std::int64_t moved = cursor + delta;
    if (moved > CursorLimit) return CursorLimit;
    if (moved < -CursorLimit) return -CursorLimit;
    return static_cast<std::int32_t>(moved);
}

// Escape acts when it is let go: it opens the main menu, or closes the open one.
void HandleEscape() {
    if (KeyDown(EscapeKey)) {
        localInput.escapeDown = true;
        return;
    }
    if (!localInput.escapeDown) return;
    if (screen.menuOpen) {
        CloseMenu();
    } else {
        screen.menuOpen = true;
        ShowMenu(1);
    }
    localInput.escapeDown = false;
}
}  // namespace

void HandleLocalInput() {
    screen.scoreboardKeyDown = KeyDown(ScoreboardKey);
    screen.cursorX = MoveCursor(screen.cursorX, MouseDeltaX());
    screen.cursorY = MoveCursor(screen.cursorY, -static_cast<std::int64_t>(MouseDeltaY()));
    localInput.menuTakesInput = screen.menuOpen && screen.currentMenu && screen.currentMenu->TakeInput();
    if (!localInput.menuTakesInput) HandleEscape();
}

namespace {
// Only a press seen while the menu is open counts: the same button is the default Fire,
// and a shot held while Escape opens the menu, or a button held while the menu closes,
// must not click whatever lies under the cursor.
void HandlePointer() {
    if (localInput.menuTakesInput) return;
    const bool down = KeyDown(MenuClick);
    const bool pressed = down && !localInput.clickHeld;
    localInput.clickHeld = down;
    if (!screen.menuOpen || !screen.currentMenu) {
        localInput.clickDown = false;
        return;
    }
    screen.currentMenu->HandlePointer(false);
    if (pressed) {
        localInput.clickDown = true;
    } else if (!down && localInput.clickDown) {
        localInput.clickDown = false;
        screen.currentMenu->HandlePointer(true);
    }
}

// A round still on is given up through the next record, and the menu closes at once; once
// the round is over the choice does nothing. A joiner's forfeit would change nothing: they
// are told so, and the menu stays.
void WeighForfeit(const SimState& game, const View& view) {
    if (game.gameState != Countdown && game.gameState != Playing) return;
    if (view.watching || !CanForfeit(game, view.ViewedPerson())) {
        ShowNotice(OnlyHostForfeitsText);
        return;
    }
    RequestForfeit();
    CloseMenu();
}
}  // namespace

void HandleMenuPointer(const SimState& game, const View& view) {
    HandlePointer();
    if (menus.forfeitChosen) WeighForfeit(game, view);
    menus.forfeitChosen = false;
}

void RequestForfeit() { localInput.pendingCommands |= InputForfeit; }

PlayerInput ReadPlayerInput() {
    PlayerInput in;
    in.cursorX = static_cast<std::int16_t>(screen.cursorX);
    in.cursorY = static_cast<std::int16_t>(screen.cursorY);
    const struct {
        std::int32_t key;
        InputButton bit;
    } bound[] = {{keyBindings.Fire, InputFire},         {keyBindings.AltFire, InputAltFire},
                 {keyBindings.HardLeft, InputHardLeft}, {keyBindings.HardRight, InputHardRight},
                 {keyBindings.Boost, InputBoost},       {keyBindings.Brake, InputBrake},
                 {keyBindings.Gesture, InputGesture}};
    for (const auto& b : bound)
        if (KeyDown(b.key)) in.buttons |= b.bit;
    if (screen.menuOpen) in.buttons |= InputMenuOpen;
    in.stroke = static_cast<std::uint8_t>(StrokeOf(MouseDeltaX(), MouseDeltaY()));
    in.commands = localInput.pendingCommands;
    localInput.pendingCommands = 0;
    in.rules = LocalRulesByte();
    return in;
}
