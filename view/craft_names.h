#pragma once

#include "sim/vec3.h"

struct Camera;
struct SimState;
struct View;

// In a network game each other person's live craft carries its person's name a little
// above it, seen through the camera this machine draws the world with: a craft behind the
// camera or outside the picture has none, and a name that would run past the picture's
// edge is moved in to stand wholly inside it. Drawn over the world; never hidden by it.
void DrawCraftNames(const SimState& s, const View& v);

// The font height of the names in a picture `pictureHeight` pixels high: smaller than the
// display's text.
int NameFontHeight(int pictureHeight);

// Where the world point shows on the plane z = -1 through `camera` under the game's
// 90-degree projection: x and y as the overlays place things, z the point's distance in
// front of the camera along its line of sight (0 or less: beside or behind it).
Vec3 PlaneOf(const Camera& camera, const Vec3& world);
