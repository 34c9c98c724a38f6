#pragma once

#include <set>

#include "game/local_input.h"
#include "game/players.h"
#include "input/input_subsystem.h"

// A game state without a window: every record back at its start, the default bindings, a
// level of radius 1000 between heights 0 and 200, and the random sequence from its start.
void ResetSimulation();
// Places n craft on the circle of radius 100 around the origin at cruise height, each
// facing the axis at 0.5 units per tick with a plasma gun (99) and bombs (4).
void PlaceCrafts(int n);
// Frees the craft's weapons, particles, projectiles, power-ups and the terrain's mesh.
void ReleaseSimulation();

// An input subsystem whose keys and mouse motion the test sets.
class FakeInput : public InputSubsystem {
public:
    FakeInput();
    ~FakeInput();

    bool Initialize(InputInitData*) override { return true; }
    bool IsInitialized() override { return true; }
    int Poll() override { return 0; }
    InputEvent PopEvent() override { return 0; }
    int GetState(KeyCode code) override { return down.count(code) ? 1 : 0; }
    void SetDoublePressTime(int) override {}
    const char16_t* GetControllerName(int, int) override { return nullptr; }
    KeyCode CodeFromName(const char*) override { return 0; }
    const char* NameFromCode(KeyCode) override { return ""; }
    char GetLastChar() override { return 0; }
    void Reserved() override {}

    void Press(KeyCode code) { down.insert(code); }
    void Release(KeyCode code) { down.erase(code); }
    void Move(int dx, int dy) { mouseDeltaX = dx; mouseDeltaY = dy; }

    std::set<KeyCode> down;
};
