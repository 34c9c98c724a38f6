#pragma once

#include <SDL.h>

#include "tests/input/device_fixture.h"

// What the SDL fixture sets up beyond the shared fixture: a window of SDL's dummy video
// driver and two virtual controllers, the second with a name too long for the name buffer.
struct SdlFixture {
    static SDL_Window* window;
    static SDL_Joystick* stick;
    static SDL_Joystick* secondStick;

    // A key by its SDL scancode; repeat marks an auto-repeat.
    static void ScancodeKey(SDL_Scancode scancode, bool down, Uint8 repeat = 0);
};
