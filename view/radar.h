#pragma once

#include "sim/vec3.h"

struct SimState;
struct View;

// The radar disc of a Skirmish round, drawn by the heads-up display at the bottom centre
// of the view, with the viewed person's heading up (View::ViewedCraft: "the player" below): the
// player as a yellow arrow in the middle,
// the other live craft as white arrows pointing where they fly, and the power-ups as small
// red triangles like their markers in the world. Craft beyond the radar's range sit on its
// rim, drawn fainter; power-ups beyond it are left out.

// Centre and half-size of the radar's square on the plane z = -1.
constexpr float RadarX = 0.0f;
constexpr float RadarY = -0.7f;
constexpr float RadarSize = 0.2f;
// How far from the centre a mark at the radar's range (or beyond) is drawn; the disc's
// two inner rings stand at a third and two thirds of it.
constexpr float RadarReach = 0.18f;
// World units from the player to the rim: enough to hold a fight around the player, few
// enough that craft a few lengths apart show apart.
constexpr float RadarRange = 300.0f;

// Where on the plane z = -1 the radar shows the world point; `beyond` is set when the
// point lies farther than RadarRange on the level ground (it is then on the rim).
Vec3 RadarPlace(const SimState& s, const View& v, const Vec3& world, bool& beyond);
void DrawRadar(const SimState& s, const View& v);
