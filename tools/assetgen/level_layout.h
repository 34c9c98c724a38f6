// The numbers of the one level, shared by its terrain, its sky and its level file.
#pragma once

#include "sim/vec3.h"
#include "tools/assetgen/image.h"

namespace assetgen::level {

// 257 samples 8 units apart: a terrain 2056 units across, drawn every 4 samples.
constexpr int kAreaSize = 257;
constexpr int kSteps = 4;
constexpr float kScale = 8.0f;
constexpr float kHeightScale = 0.5f;  // sample 255 stands 127.5 units high
// The arena wall lies 297 units inside the terrain's edge. 2 x 0.7 x 731 truncates to
// 1023, so power-ups spread evenly over a square 1023 units wide.
constexpr float kRadius = 731.0f;
// Cruise height (150 - 10) / 2 = 70: above most hills, below the highest ones.
constexpr float kMaxHeight = 150.0f;
constexpr float kMinHeight = 10.0f;
constexpr float kWaterLevel = 9.0f;

constexpr float kHalfSize = kAreaSize * kScale / 2;  // the terrain spans -kHalfSize..+kHalfSize

// The sun, seen from the ground: above the horizon ahead and to the right of a craft that
// starts on the +z side flying towards -z. The sky paints it and the ground is shaded by it.
inline Vec3 SunDirection() { return Normalized(Vec3{0.66f, 0.50f, -0.56f}); }

// The colour distant land and sea fade into at the horizon, in sky and terrain alike.
inline Color HorizonHaze() { return {0.66f, 0.74f, 0.80f}; }
// How much of that haze lies over a point this far from the centre of the world.
inline float HazeAt(float distance) { return 0.75f * Smoothstep(400.0f, 3000.0f, distance); }

// The game lays a sea around the terrain 4 elevation steps above its rim (height 0) and
// shows on it what the sky's walls paint below their horizon, seen from over the centre
// a third of the sky box's half-size (kAreaSize x kScale) above the water: the sky paints
// its sea for an eye that high.
constexpr float kSeaLevel = 4 * kHeightScale;
constexpr float kSeaEyeHeight = kAreaSize * kScale / 3;

}  // namespace assetgen::level
