#pragma once

#include <set>
#include <vector>

#include "shell/local_input.h"
#include "sim/sim_state.h"
#include "input/input_subsystem.h"
#include "program/view.h"

// The game the tests play without a window, the level it is played on, and this machine's
// view of it. The game is the harness's session's, so PlayTick plays it as the program
// would.
extern SimState sim;
extern Level simLevel;
extern View simView;

// One tick of the game as a game played here runs it (LocalTick): this machine's devices,
// the harness's session from its start by ResetSimulation, unrecorded, without lines.
void PlayTick();

// A fresh game on a level of radius 1000 between heights 0 and 200 without ground (a test
// builds one into simLevel when it needs it): no craft, in the countdown, cruise height
// 100, the game-end limit 8, the random sequence from its start; the default bindings and
// settings; this machine's view of person 0, its pointer, menu and clicks as at start.
void ResetSimulation();
// Places n craft on the circle of radius 100 around the origin at cruise height, each
// facing the axis at 0.5 units per tick with a plasma gun (99) and bombs (4).
void PlaceCrafts(int n);
// Lets the game and its level go, and closes the menu a scripted Escape can leave open.
void ReleaseSimulation();

// An input subsystem whose keys and mouse motion the test sets.
class FakeInput : public InputSubsystem {
public:
    FakeInput();
    ~FakeInput();

    bool Initialize(InputInitData*) override { return true; }
    bool IsInitialized() override { return true; }
    int Poll() override { return 0; }
    // The presses Type queued, the latest first as the plug-in gives them.
    InputEvent PopEvent() override {
        if (events.empty()) return 0;
        const InputEvent word = events.back();
        events.pop_back();
        return word;
    }
    int GetState(KeyCode code) override { return down.count(code) ? 1 : 0; }
    void SetDoublePressTime(int) override {}
    const char16_t* GetControllerName(int, int) override { return nullptr; }
    KeyCode CodeFromName(const char*) override { return 0; }
    const char* NameFromCode(KeyCode) override { return ""; }
    char GetLastChar() override { return lastChar; }
    void Reserved() override {}

    void Press(KeyCode code) { down.insert(code); }
    void Release(KeyCode code) { down.erase(code); }
    void Move(int dx, int dy) { mouseDeltaX = dx; mouseDeltaY = dy; }
    // A press of `code` as the next poll's one event, giving `c` (0: no character).
    void Type(KeyCode code, char c) {
        events.assign(1, InputEvent(code) << 16 | StateDown);
        lastChar = c;
    }
    std::vector<InputEvent> events;

    std::set<KeyCode> down;
};
