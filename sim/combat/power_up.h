#pragma once

#include <cstdint>

#include "sim/vec3.h"

struct SimState;

// A pick-up lying in the world. Types: 0 health, 1 energy, 2 nothing (stays), 3 plasma
// level, 4 nothing, 5 bomb, 6 missiles, 7 nothing, 8 self-destruct.
struct PowerUp {
    Vec3 position;
    std::int32_t type = 0;
    std::int32_t craft = -1;  // the craft that touched it, -1 none
    float life = 1000.0f;     // 0 once used up; the game then removes it
};

// Gives the power-up's effect to its craft.
void ApplyPowerUp(SimState& s, PowerUp& u);
