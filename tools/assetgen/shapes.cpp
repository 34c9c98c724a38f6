/*
 * Builds meshes from parametric grids. Loft sweeps a superellipse ring through each Section in
 * turn, and LiftingSurface builds upper and lower airfoil skins between the root and tip edges.
 * Both fill a row-major grid of points and uvs and hand it to Mesh::AddGrid with a per-cell
 * outward hint, then drop degenerate faces.
 */
#include "tools/assetgen/shapes.h"

#include <cmath>

namespace assetgen {
namespace {

constexpr float kTurn = 6.2831853f;

float SignedPow(float v, float e) { return std::copysign(std::pow(std::fabs(v), e), v); }

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Half thickness of a symmetric airfoil with a closed trailing edge, at chord fraction c,
// for a thickness of 1.
float Airfoil(float c) {
  // Zero at both ends (the coefficients sum to 0 at c = 1), peaking near 0.25 around c = 0.3.
  return 2.5f * (0.2969f * std::sqrt(c) - 0.126f * c - 0.3516f * c * c + 0.2843f * c * c * c -
                 0.1036f * c * c * c * c);
}

}  // namespace

Mesh Loft(const std::vector<Section>& sections, const LoftOptions& options,
          const std::function<Uv(float, int, Vec3)>& uvOf) {
  int rows = int(sections.size()), cols = options.segments + 1;
  std::vector<Vec3> points;
  std::vector<Uv> uvs;
  for (int r = 0; r < rows; ++r) {
    const Section& s = sections[r];
    // Roundness 2 gives e = 1, a plain ellipse; roundness 4 gives e = 0.5, pushing points towards
    // the box corners.
    float e = 2.0f / s.roundness;
    for (int c = 0; c < cols; ++c) {
      // With a full ring the last column repeats the first at turn 1, so the seam gets its own
      // uvs.
      float turn = options.angleFrom + (options.angleTo - options.angleFrom) * float(c) / float(cols - 1);
      float sn = std::sin(turn * kTurn), cs = std::cos(turn * kTurn);
      float h = cs >= 0 ? s.top : s.bottom;
      Vec3 p{s.halfWidth * SignedPow(sn, e), s.centreY + h * SignedPow(cs, e), s.z};
      points.push_back(p);
      uvs.push_back(uvOf(turn, r, p));
    }
  }
  Mesh mesh;
  mesh.AddGrid(points, uvs, rows, cols, [&](int r, int c) {
    Vec3 centre = (points[r * cols + c] + points[r * cols + c + 1] + points[(r + 1) * cols + c] +
                   points[(r + 1) * cols + c + 1]) * 0.25f;
    float axisY = (sections[r].centreY + sections[r + 1].centreY) * 0.5f;
    // The hint points from the body's axis (the mean centre height of the two rows) through the
    // cell centre, flattened to the xy plane.
    return Vec3{centre.x, centre.y - axisY, 0};
  });
  mesh.DropDegenerateFaces();
  return mesh;
}

Mesh LiftingSurface(const Surface& s, const std::function<Uv(Vec3)>& uvOf) {
  int rows = s.spanSteps + 1, cols = s.chordSteps + 1;
  Vec3 up = Normalized(s.up);
  Mesh mesh;
  int skinStart[2];
  for (int side = 0; side < 2; ++side) {
    float sign = side == 0 ? 1.0f : -1.0f;
    std::vector<Vec3> points;
    std::vector<Uv> uvs;
    for (int r = 0; r < rows; ++r) {
      float span = float(r) / float(rows - 1);
      Vec3 lead = Lerp(s.rootLead, s.tipLead, span), trail = Lerp(s.rootTrail, s.tipTrail, span);
      float thickness = s.rootThickness + (s.tipThickness - s.rootThickness) * span;
      for (int c = 0; c < cols; ++c) {
        // Cosine spacing crowds the points at the rounded leading edge.
        float chord = 0.5f - 0.5f * std::cos(3.1415927f * float(c) / float(cols - 1));
        Vec3 mid = Lerp(lead, trail, chord);
        points.push_back(mid + up * (sign * thickness * Airfoil(chord)));
        uvs.push_back(uvOf(mid));
      }
    }
    // Caps address vertices as skinStart + row * cols + c, so this must be read before the skin is
    // added.
    skinStart[side] = int(mesh.vertices.size());
    mesh.AddGrid(points, uvs, rows, cols, [&](int, int) { return up * sign; });
  }
  // Caps join the two skins along the tip (and, when asked, the root).
  auto cap = [&](int row, Vec3 outward) {
    for (int c = 0; c + 1 < cols; ++c) {
      int top0 = skinStart[0] + row * cols + c, bottom0 = skinStart[1] + row * cols + c;
      // Runs along the top skin's edge from c to c + 1, then back along the bottom skin's matching
      // pair.
      int v[4] = {top0, top0 + 1, bottom0 + 1, bottom0};
      int t[4] = {top0, top0 + 1, bottom0 + 1, bottom0};  // skins add as many uvs as points
      mesh.AddQuad(v, t, outward);
    }
  };
  Vec3 spanDir = (s.tipLead + s.tipTrail) * 0.5f - (s.rootLead + s.rootTrail) * 0.5f;
  cap(rows - 1, spanDir);
  if (s.capRoot) cap(0, spanDir * -1.0f);
  mesh.DropDegenerateFaces();
  return mesh;
}

}  // namespace assetgen
