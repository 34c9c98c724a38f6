#pragma once

#include "input/input_subsystem.h"

// What the latest Poll of the input subsystem gave; with no subsystem nothing is down and
// the mouse stands still.
bool KeyDown(KeyCode code);
int MouseDeltaX();
int MouseDeltaY();
