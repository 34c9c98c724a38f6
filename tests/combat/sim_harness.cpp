/*
 * Defines the harness's shared game, level and view, and keeps a game session and a local source
 * private to this file; PlayTick drives one LocalTick through them. FakeInput installs itself as
 * the machine's input subsystem when built, and uninstalls itself only if it is still installed.
 */
#include "tests/combat/sim_harness.h"

#include <cmath>
#include <string>

#include "program/view.h"
#include "machine/game_input.h"
#include "machine/key_bindings.h"
#include "program/settings.h"
#include "menu/menu.h"
#include "replay/local_source.h"
#include "replay/game_run.h"
#include "shell/local_tick.h"
#include "machine/machine_state.h"
#include "view/screen.h"

SimState sim;
Level simLevel;
View simView;

namespace {
GameRun session(sim);
LocalSource source;
}  // namespace

void PlayTick() { LocalTick(session, source, simView); }

FakeInput::FakeInput() { machine.inputSubsystem = this; }
FakeInput::~FakeInput() {
    // The check keeps a FakeInput destroyed after a newer one was built from unhooking the newer
    // one.
    if (machine.inputSubsystem == this) machine.inputSubsystem = nullptr;
}

void ReleaseSimulation() {
    sim = SimState{};
    simLevel = Level{};
    // A scripted Escape can leave the menu open.
    CloseMenu();
}

void ResetSimulation() {
    ReleaseSimulation();
    simLevel.radius = 1000.0f;
    simLevel.maxHeight = 200.0f;
    simLevel.minHeight = 0.0f;
    // The session runs the game: it is started, then put back to the harness's start.
    std::string error;
    session.Begin(simLevel, GameRunStart{}, error);
    sim = SimState{};
    sim.level = &simLevel;
    sim.countdown = 200;
    sim.endLimit = 8;
    sim.cruiseHeight = 100.0f;
    simView = View{};
    screen = Screen{};
    localInput = LocalInput{};
    keyBindings = KeyBindings{17, 31, 32, 30, 259, 57, 260, {4, 2, 0, 0}, {4, 1, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}};
    settings = Settings{};
}

void PlaceCrafts(int n) {
    sim.craftCount = n;
    for (int i = 0; i < n; ++i) {
        Craft& c = sim.crafts[i];
        // Angles are spaced evenly over a full turn. With two craft they sit at (0, h, 100) and
        // (0, h, -100), facing each other along z.
        const float a = (6.2831855f / n) * i;
        c.position = Vec3(std::sin(a) * 100.0f, sim.cruiseHeight, std::cos(a) * 100.0f);
        c.velocity = Normalized(Vec3(0.0f, sim.cruiseHeight, 0.0f) - c.position) * 0.5f;
        c.up = Vec3(0.0f, 1.0f, 0.0f);
        c.primary = Weapon::Plasma(99);
        c.secondary = Weapon::Bombs(4);
        c.radius = 5.0f;
        c.energy = 100.0f;
        c.health = 100.0f;
    }
}
