// Where each part of the craft lies in its texture. The mesh builder and the painter both
// use these maps, so paint lands where the parts are.
#pragma once

#include "sim/vec3.h"
#include "tools/assetgen/mesh.h"

namespace assetgen::craft {

// Fuselage: left half of the texture, around the body across (seam under the belly, spine
// at u = 0.25), nose to tail down.
constexpr float kNoseZ = 13.0f, kTailZ = -11.5f;
inline Uv FuselageUv(float turn, float z) { return {0.5f * (turn - 0.5f), (kNoseZ - z) / (kNoseZ - kTailZ)}; }

// Wings and tailplanes seen from above: upper right quarter.
constexpr float kPlanHalfSpan = 8.5f, kPlanFrontZ = 4.5f, kPlanDepth = 17.0f;
inline Uv PlanformUv(Vec3 p) {
  return {0.5f + 0.5f * (p.x + kPlanHalfSpan) / (2 * kPlanHalfSpan), 0.5f * (kPlanFrontZ - p.z) / kPlanDepth};
}

// Fins seen from the side: the quarter below the planform, left half of it.
constexpr float kFinFrontZ = -4.0f, kFinDepth = 8.0f, kFinTopY = 4.5f;
inline Uv FinUv(Vec3 p) {
  return {0.5f + 0.25f * (kFinFrontZ - p.z) / kFinDepth, 0.5f + 0.25f * (kFinTopY - p.y) / kFinTopY};
}

// Canopy seen from above: right half of that quarter.
constexpr float kCanopyHalfWidth = 0.8f, kCanopyFrontZ = 9.5f, kCanopyDepth = 8.0f;
inline Uv CanopyUv(Vec3 p) {
  return {0.75f + 0.25f * (p.x + kCanopyHalfWidth) / (2 * kCanopyHalfWidth),
          0.5f + 0.25f * (kCanopyFrontZ - p.z) / kCanopyDepth};
}

// Engine nozzle face seen from behind: the bottom quarter, right half, a disc centred in
// its square.
constexpr float kNozzleRadius = 1.3f, kNozzleCentreY = 0.05f;
inline Uv NozzleUv(Vec3 p) {
  return {0.75f + 0.125f * p.x / kNozzleRadius, 0.875f - 0.125f * (p.y - kNozzleCentreY) / kNozzleRadius};
}

}  // namespace assetgen::craft
