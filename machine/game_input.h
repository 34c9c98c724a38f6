#pragma once

#include <cstddef>

#include "input/input_subsystem.h"
#include "machine/machine_state.h"

// What the latest Poll of the input subsystem gave; with no subsystem nothing is down and
// the mouse stands still.
bool KeyDown(KeyCode code);
int MouseDeltaX();
int MouseDeltaY();

// True for the code of a key, a mouse button or a controller button: something a player
// can press. Not for 0, the axes, or codes outside every device's range.
bool IsKeyOrButton(KeyCode code);

// The first key, mouse button or controller button pressed in the latest Poll, taking
// every event of that poll from the input subsystem; 0 when none was pressed. Axes, the
// wheel, hats and releases are passed over.
KeyCode TakeFirstPress();

// The character the keyboard's layout gives for the last key pressed in the latest Poll,
// with its Shift and Caps Lock; 0 for a key that gives none.
char LastCharacter();

// The name the menus show for a key code: the plug-in's key name ("W", "Mouse0"), or for a
// game controller "Pad 1 Button 4" (buttons and controllers counted from 1) and
// "Pad 1 X" for its axes; "none" for 0 and codes nothing reports.
void KeyName(KeyCode code, char* name, std::size_t size);
