#pragma once

#include "input/input_subsystem.h"

// The keyboard, mouse and game controllers behind MDIInpSubsys. Library-wide: one set of
// devices per process.

// Sets up the controllers, the mouse and the keyboard for the window in data, clears the
// state table and fills deviceFlags. False when the input system cannot start (nothing is
// set up then). Devices from an earlier call are released first.
bool SetUpDevices(const InputInitData& data, std::uint8_t& deviceFlags);

// Reads every pending event into the state table and the event queue, fills the object's
// mouse deltas and lastChar, and returns the number of events the devices reported.
int PollDevices(InputSubsystem& object);

// Unacquires and releases every device and the input system.
void ReleaseDevices();

// The product name of controller index as UTF-16 text (at most 260 units with the
// terminating zero) in one buffer shared by all calls; empty for an index that names no
// controller.
const char16_t* ControllerName(int index);
