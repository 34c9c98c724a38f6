#include "tests/combat/sim_harness.h"

#include <cmath>

#include "combat/skirmish_pilot.h"
#include "combat/weapon.h"
#include "game/settings.h"
#include "game/game_input.h"
#include "game/game_state.h"
#include "game/key_bindings.h"
#include "game/local_input.h"
#include "game/players.h"
#include "game/round.h"
#include "platform/random.h"
#include "menu/menu.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"

FakeInput::FakeInput() { inputSubsystem = this; }
FakeInput::~FakeInput() {
    if (inputSubsystem == this) inputSubsystem = nullptr;
}

void ReleaseSimulation() {
    for (Craft& c : crafts) {
        delete c.primary;
        delete c.secondary;
        c = Craft{};
    }
    ClearProjectiles();
    ClearPowerUps();
    particleSystem.Clear();
    terrain.Release();
    // A scripted Escape can leave the menu open.
    CloseMenu();
}

void ResetSimulation() {
    ReleaseSimulation();
    for (int i = 0; i < MaxCrafts; ++i) rankTable[i] = &crafts[i];
    craftCount = 0;
    playerIndex = 0;
    scoreLead = 0;
    gameState = Countdown;
    countdown = 200;
    endCounter = 0;
    endLimit = 8;
    cursorX = cursorY = 0;
    menuOpen = false;
    currentMenu = nullptr;
    escapeDown = clickDown = clickHeld = false;
    pilot = CraftPilot{};
    playerCount = 1;
    nextRoundDelay = 0;
    roundOverTicks = 0;
    for (PlayerState& p : players) p = PlayerState{};
    terrain.radius = 1000.0f;
    terrain.maxHeight = 200.0f;
    terrain.minHeight = 0.0f;
    cruiseHeight = 100.0f;
    keyBindings = KeyBindings{17, 31, 32, 30, 259, 57, 260, {4, 2, 0, 0}, {4, 1, 0, 0}, {1, 0, 0, 0}, {2, 0, 0, 0}};
    settings = Settings{};
    roundRules = RoundRules{};
    StartSkirmishRound();
    ResetRandom();
}

void PlaceCrafts(int n) {
    craftCount = n;
    for (int i = 0; i < n; ++i) {
        Craft& c = crafts[i];
        const float a = (6.2831855f / n) * i;
        c.position = Vec3(std::sin(a) * 100.0f, cruiseHeight, std::cos(a) * 100.0f);
        c.velocity = Normalized(Vec3(0.0f, cruiseHeight, 0.0f) - c.position) * 0.5f;
        c.up = Vec3(0.0f, 1.0f, 0.0f);
        PlasmaWeapon* plasma = new PlasmaWeapon;
        plasma->ammo = 99;
        c.primary = plasma;
        BombWeapon* bombs = new BombWeapon;
        bombs->ammo = 4;
        c.secondary = bombs;
        c.radius = 5.0f;
        c.energy = 100.0f;
        c.health = 100.0f;
    }
}
