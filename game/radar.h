#pragma once

#include "game/vec3.h"

// The radar disc of a Skirmish round, drawn by the heads-up display at the bottom centre
// of the view: the player in the middle with its heading up, the other live craft as red
// dots and the power-ups as green ones, the arena's radius reaching to the rim.

// Centre and half-size of the radar's square on the plane z = -1.
constexpr float RadarX = 0.0f;
constexpr float RadarY = -0.7f;
constexpr float RadarSize = 0.2f;
// How far from the centre a dot at the arena's radius (or beyond) is drawn.
constexpr float RadarReach = 0.18f;

// Where on the plane z = -1 the radar shows the world point.
Vec3 RadarPlace(const Vec3& world);
void DrawRadar();
