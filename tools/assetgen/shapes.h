// Building blocks for the models: lofted bodies along z and thin lifting surfaces
// (wings, fins). Each produces a mesh whose faces point outwards.
#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/mesh.h"

namespace assetgen {

// One cross-section of a body: a rounded ring at `z`, `halfWidth` to each side, `top` above
// and `bottom` below the centre height `centreY`. `roundness` 2 is an ellipse, larger values
// are boxier. A zero half-width makes the section a single point (a nose or tail tip).
struct Section {
  float z, halfWidth, top, bottom, centreY, roundness = 2.0f;
};

// Angle 0 is the top of the ring; the angle grows towards +x. `angleFrom`..`angleTo` (in
// turns, 0..1 for a full ring) lets a body be only the upper part of a ring (a canopy).
struct LoftOptions {
  int segments = 16;
  float angleFrom = 0.0f, angleTo = 1.0f;
};

// `uvOf(turn, sectionIndex, point)` places each grid point in the texture.
Mesh Loft(const std::vector<Section>& sections, const LoftOptions& options,
          const std::function<Uv(float turn, int section, Vec3 point)>& uvOf);

struct Surface {
  Vec3 rootLead, rootTrail, tipLead, tipTrail;
  Vec3 up;                    // the surface's normal on its upper side
  float rootThickness, tipThickness;
  int spanSteps = 4, chordSteps = 6;
  bool capRoot = false;       // close the root (for surfaces that stand free)
};

// An airfoil-shaped plate; both skins map through `uvOf` of the mid-surface point.
Mesh LiftingSurface(const Surface& s, const std::function<Uv(Vec3 midPoint)>& uvOf);

}  // namespace assetgen
