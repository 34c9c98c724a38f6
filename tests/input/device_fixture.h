#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "input/input_subsystem.h"

// The plug-in initialised on a window of its own, with input sent as the system's own:
// synthetic SDL events (sdl_fixture.cpp), or SendInput to real DirectInput devices
// (windows/dinput_fixture.cpp). Input sent is read by the next Poll.
class InputDevices : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A key by its key code (set-1 scan code).
    static void Key(KeyCode code, bool down);
    static void Motion(int dx, int dy);
    static void Wheel(int notches);
    // 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    static void Button(int index, bool down);
    // Shift held and Caps Lock on or off, as the key-to-character translation sees them.
    static void Modifiers(bool shift, bool capsLock);
    // Our window in front, or another.
    static void Focus(bool ours);
    // Lets time pass between the input sent before and after.
    static void Pause(int milliseconds);

    // Delivers what was sent, then polls the plug-in.
    int Poll();

    // Pops every queued word, newest first.
    std::vector<InputEvent> Drain()
    {
        std::vector<InputEvent> words;
        for (InputEvent word = input->PopEvent(); word != 0; word = input->PopEvent())
            words.push_back(word);
        return words;
    }

    InputSubsystem* input = nullptr;
};

constexpr InputEvent Word(KeyCode code, std::uint32_t low) { return (static_cast<InputEvent>(code) << 16) | low; }
