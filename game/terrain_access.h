#pragma once

#include "game/vec3.h"

// The level and terrain as the simulation asks about them. Without a built terrain there
// is no ground: no height, no touching, no collision triangles.

// Stand-in level limits until the terrain is built into the game.
struct LevelLimits {
    float radius = 0.0f;
    float maxHeight = 0.0f;
    float minHeight = 0.0f;
};
extern LevelLimits levelLimits;

float LevelRadius();
float LevelMaxHeight();
float LevelMinHeight();

float GroundHeightAt(const Vec3& p);
bool TouchesGround(const Vec3& p, float radius);
// The collision triangles (three corners each) of the quadtree leaf that holds p.
const Vec3* LeafTriangles(const Vec3& p, int& count);
