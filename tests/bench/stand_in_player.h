#pragma once

#include <cstdint>
#include <random>

#include "sim/game_state.h"
#include "sim/vec3.h"
#include "tests/combat/sim_harness.h"

// A person at the player's controls, for measuring how the Skirmish pilots fare against
// one. It plays only through the keys and the mouse, as the input plug-in would report
// them, and acts a reaction time late on what the screen showed: it puts the cursor
// (which both steers the craft and aims its guns) on the lead point of the craft it has
// chosen, with an aiming error, clicks Fire when it saw the crosshair there, turns hard
// for a craft far to the side, pulls up when the ground comes near, and clicks Fire to
// come back after a death. It knows of the craft on the screen and on the radar only.
// Its random numbers come from its own generator, so it never moves the game's.
class StandInPlayer {
public:
    struct Handicap {
        int reactionTicks = 25;   // what it does answers what it saw this many ticks ago
        float aimError = 0.035f;  // standard deviation of the aim, radians, each axis (2 degrees)
        int clickTicks = 6;       // Fire is held this long, then let go
        int clickPause = 20;      // ticks from one click to the next at the least
        int mouseStep = 20;       // cursor units the mouse moves in one tick at most
    };

    StandInPlayer(FakeInput& input, const Handicap& handicap, std::uint32_t seed);

    // Sets the keys and the mouse motion for the next tick.
    void Act();

private:
    // What one tick's screen told it, and what it makes of that.
    struct Sight {
        float wantX = 0.0f, wantY = 0.0f;  // where the cursor should go
        float cursorX = 0.0f, cursorY = 0.0f;
        bool onTarget = false;             // the crosshair covered the aim point, in range
        int hardTurn = 0;                  // -1 left, 1 right
    };
    static constexpr int MaxReaction = 100;

    Sight Look();
    void ChooseTarget();
    void PressFire(bool down);

    FakeInput& input;
    Handicap handicap;
    std::mt19937 random;
    std::normal_distribution<float> aimNoise;
    Sight sights[MaxReaction + 1];
    int tick = 0;
    int target = -1;
    float aimX = 0.0f, aimY = 0.0f;  // this look's aiming error, radians
    float lastHealth = 100.0f;
    int lastHurtBy = -1;
    int fireHeldFor = 0;
    int sinceClick = 1000;
    int deadFor = 0;
};
