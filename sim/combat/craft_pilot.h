#pragma once

#include <cstdint>

struct SimState;

// The computer pilot of Classic: steers one craft towards another's position. It never
// fires, boosts, brakes or maneuvers.
struct CraftPilot {
    // Takes the craft over, idle.
    void Bind(std::int32_t piloted);
    // Starts seeking the craft's position (read every step, as it moves).
    void SetGoal(std::int32_t goalCraft);
    // One tick: respawns a dead craft, turns towards the goal; returns the mode.
    std::int32_t Step(SimState& s);

    std::int32_t craft = -1;  // the craft it flies, -1 none
    std::int32_t goal = -1;   // the craft it heads for, -1 none
    std::int32_t mode = 0;    // 0 idle, 1 seeking
};
