#pragma once

#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include <cstddef>

#include "platform/input/input_devices.h"

// The devices over DirectInput 8 (dinput_devices.cpp): the system keyboard and mouse and
// every attached game controller, in the data formats c_dfDIKeyboard, c_dfDIMouse and
// c_dfDIJoystick2, whose item offsets are the ones the device layer reads. The window
// handed to SetCooperativeLevel is the game's HWND. Below, what they do that needs no
// device.

namespace platform {

// What a DirectInput result tells the device layer: every success code is Ok (an
// overflowed buffer still gives its items, acquiring twice has no effect); not acquired
// and lost input are told apart from every other failure.
DeviceResult ResultOf(HRESULT result);

// A product name into the caller's text: zero-terminated within capacity, also when the
// name fills its own buffer without a terminator, and never cut between the halves of a
// surrogate pair.
void CopyName(const WCHAR* name, std::size_t nameCapacity, char16_t* text, std::size_t capacity);

}  // namespace platform
