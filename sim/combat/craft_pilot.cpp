/*
 * Steers one bound craft towards another. Bind resets the pilot to idle and SetGoal switches it to
 * seeking. Step runs each tick: it respawns the craft if dead and nudges it towards the goal's
 * current position.
 */
#include "sim/combat/craft_pilot.h"

#include "sim/sim_state.h"

void CraftPilot::Bind(std::int32_t piloted) {
    craft = piloted;
    goal = -1;
    mode = 0;
}

void CraftPilot::SetGoal(std::int32_t goalCraft) {
    goal = goalCraft;
    mode = 1;
}

std::int32_t CraftPilot::Step(SimState& s) {
    if (craft < 0) return mode;
    Craft& c = s.crafts[craft];
    // The craft reappears at (0, 30, 0) and keeps its old heading.
    if (c.IsDead()) SpawnCraft(s, craft, Vec3(0.0f, 30.0f, 0.0f), c.velocity);
    if (mode == 1 && goal >= 0) {
        const Vec3 g = s.crafts[goal].position - c.position;
        const Vec3 right = Cross(Normalized(c.velocity), c.up);
        // Only the signs of the projections matter, so each turn is a fixed 0.01 whatever the
        // angle.
        c.Yaw(Dot(g, right) > 0.0f ? 0.01f : -0.01f);
        c.Pitch(Dot(g, c.up) > 0.0f ? 0.01f : -0.01f);
    }
    return mode;
}
