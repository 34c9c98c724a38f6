#pragma once

#include <cstdint>

#include "game/vec3.h"

struct Craft;

// The computer pilot: steers one craft towards a goal point. It never fires, boosts,
// brakes or maneuvers.
struct CraftPilot {
    // Takes the craft over, idle.
    void Bind(Craft* piloted);
    // Starts seeking the point (which may move; it is read every step).
    void SetGoal(const Vec3* point);
    // One tick: respawns a dead craft, turns towards the goal; returns the mode.
    std::int32_t Step();

    Craft* craft = nullptr;
    const Vec3* goal = nullptr;
    std::int32_t mode = 0;  // 0 idle, 1 seeking
};
