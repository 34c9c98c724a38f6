/*
 * Steers a bound craft towards a goal point by small turns each tick, respawning it when dead;
 * Bind sets it idle and SetGoal starts seeking.
 */
#include "combat/craft_pilot.h"

#include "combat/craft.h"

void CraftPilot::Bind(Craft* piloted) {
    craft = piloted;
    goal = nullptr;
    mode = 0;
}

void CraftPilot::SetGoal(const Vec3* point) {
    goal = point;
    mode = 1;
}

std::int32_t CraftPilot::Step() {
    if (!craft) return mode;
    if (craft->IsDead()) craft->Spawn(Vec3(0.0f, 30.0f, 0.0f), craft->velocity);
    if (mode == 1 && goal) {
        const Vec3 g = *goal - craft->position;
        const Vec3 right = Cross(Normalized(craft->velocity), craft->up);
        // Fixed 0.01 turns chosen by the signs of the goal's sideways and upward offsets.
        craft->Yaw(Dot(g, right) > 0.0f ? 0.01f : -0.01f);
        craft->Pitch(Dot(g, craft->up) > 0.0f ? 0.01f : -0.01f);
    }
    return mode;
}
