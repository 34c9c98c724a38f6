#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include "input/input_subsystem.h"

// The plug-in initialised on a window of SDL's dummy video driver with one virtual
// controller attached, fed with synthetic SDL events.
class InputDevices : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static void Focus(bool gained);
    static void Key(SDL_Scancode scancode, bool down, Uint8 repeat = 0);
    static void Motion(int dx, int dy);
    static void Wheel(int notches);
    static void Button(Uint8 button, bool down);

    // Pops every queued word, newest first.
    std::vector<InputEvent> Drain();

    static SDL_Window* window;
    static SDL_Joystick* stick;
    static SDL_Joystick* secondStick;
    InputSubsystem* input = nullptr;
};
