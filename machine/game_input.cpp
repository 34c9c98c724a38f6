/*
 * Gives the game read access to the plug-in object through machine.inputSubsystem, and each helper
 * answers a neutral value when no object exists. It also sorts codes into pressable and
 * non-pressable by range and builds the names the menus show. Controller codes come in blocks of
 * 44 starting at 276: 12 axis slots, then 32 buttons.
 */
#include "machine/game_input.h"

#include <cstdio>

namespace {
constexpr KeyCode FirstController = 276;
constexpr int ControllerCodes = 44;  // per controller: 12 axes, sliders and hats, 32 buttons
// 32 blocks of 44 make controller codes run from 276 to 1683.
constexpr int MaxControllers = 32;
constexpr int FirstButton = 12;
}  // namespace

bool IsKeyOrButton(KeyCode code) {
    if (code >= 1 && code <= 255) return true;     // keyboard
    if (code >= 259 && code <= 266) return true;   // mouse buttons
    if (code < FirstController || code >= FirstController + ControllerCodes * MaxControllers) return false;
    // The position within a controller's block decides the answer. Code 332 is (332-276)%44 = 12,
    // the first button of the second pad, so it is pressable; 276 is an axis and is not.
    return (code - FirstController) % ControllerCodes >= FirstButton;
}

bool KeyDown(KeyCode code) { return machine.inputSubsystem && machine.inputSubsystem->GetState(code) != 0; }
int MouseDeltaX() { return machine.inputSubsystem ? machine.inputSubsystem->mouseDeltaX : 0; }
int MouseDeltaY() { return machine.inputSubsystem ? machine.inputSubsystem->mouseDeltaY : 0; }

KeyCode TakeFirstPress() {
    if (!machine.inputSubsystem) return 0;
    // The events come out newest first; the last press taken is the first made.
    KeyCode first = 0;
    // Draining until PopEvent answers 0 takes every event of the poll, so a later call finds the
    // queue empty until the next Poll.
    for (InputEvent word = machine.inputSubsystem->PopEvent(); word != 0; word = machine.inputSubsystem->PopEvent()) {
        const KeyCode code = static_cast<KeyCode>(word >> 16);
        // The low bits of an axis word hold its value and may set StateDown, so the range check
        // keeps axes out. Releases have StateDown clear.
        if ((word & StateDown) && IsKeyOrButton(code)) first = code;
    }
    return first;
}

char LastCharacter() { return machine.inputSubsystem ? machine.inputSubsystem->GetLastChar() : 0; }

void KeyName(KeyCode code, char* name, std::size_t size) {
    static const char* const axes[FirstButton] = {"X", "Y", "Z", "Rx", "Ry", "Rz", "Slider 1", "Slider 2",
                                                  "Hat 1", "Hat 2", "Hat 3", "Hat 4"};
    if (code >= FirstController && code < FirstController + ControllerCodes * MaxControllers) {
        // Pads are counted from 1. Code 332 gives pad 2, item 12, and so "Pad 2 Button 1".
        const int pad = (code - FirstController) / ControllerCodes + 1;
        const int item = (code - FirstController) % ControllerCodes;
        if (item >= FirstButton)
            std::snprintf(name, size, "Pad %d Button %d", pad, item - FirstButton + 1);
        else
            std::snprintf(name, size, "Pad %d %s", pad, axes[item]);
        return;
    }
    // The code > 0 test makes 0 and negative codes show "none", even though the table names code
    // 0.
    const char* known = code > 0 && machine.inputSubsystem ? machine.inputSubsystem->NameFromCode(code) : nullptr;
    std::snprintf(name, size, "%s", known ? known : "none");
}
