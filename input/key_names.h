#pragma once

#include "input/input_subsystem.h"

// KeyNameTable, read by position: the name at position code, or null outside 0..266.
const char* NameFromKeyCode(KeyCode code);

// The first position whose name equals name without regard to case; -1 when none does.
KeyCode KeyCodeFromName(const char* name);
