/*
 * Answers the simulation's level queries from the shared levelLimits, and reports no ground: zero
 * height, no contact, no triangles.
 */
#include "game/terrain_access.h"

LevelLimits levelLimits;

float LevelRadius() { return levelLimits.radius; }
float LevelMaxHeight() { return levelLimits.maxHeight; }
float LevelMinHeight() { return levelLimits.minHeight; }

float GroundHeightAt(const Vec3&) { return 0.0f; }
bool TouchesGround(const Vec3&, float) { return false; }

const Vec3* LeafTriangles(const Vec3&, int& count) {
    count = 0;
    return nullptr;
}
