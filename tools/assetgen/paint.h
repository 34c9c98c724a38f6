// Anti-aliased coverage of simple shapes, for painting textures analytically. Distances
// and the pixel size `px` are in the same units; results run from 0 (outside) to 1.
#pragma once

#include <algorithm>
#include <cmath>

#include "tools/assetgen/image.h"

namespace assetgen {

// Inside a circle of `radius`, at distance `d` from its centre.
inline float Disc(float d, float radius, float px) { return 1.0f - Smoothstep(radius - px * 0.5f, radius + px * 0.5f, d); }

// On a line of half width `halfWidth`, at signed distance `d` from its middle.
inline float Band(float d, float halfWidth, float px) { return Disc(std::fabs(d), halfWidth, px); }

// Signed distance to a rectangle of half sizes hx, hy centred at the origin.
inline float BoxDistance(float dx, float dy, float hx, float hy) {
  float qx = std::fabs(dx) - hx, qy = std::fabs(dy) - hy;
  float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f);
}

// Signed distance to a rectangle with corners rounded by `radius`.
inline float RoundBoxDistance(float dx, float dy, float hx, float hy, float radius) {
  return BoxDistance(dx, dy, hx - radius, hy - radius) - radius;
}

inline float Box(float dx, float dy, float hx, float hy, float px) { return Disc(BoxDistance(dx, dy, hx, hy), 0, px); }

}  // namespace assetgen

namespace assetgen {

struct Point2 {
  float x, y;
};

// Signed distance to a simple polygon (negative inside).
inline float PolygonDistance(float px, float py, const Point2* pts, int n) {
  float best = 1e9f;
  bool inside = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    float ex = pts[i].x - pts[j].x, ey = pts[i].y - pts[j].y;
    float wx = px - pts[j].x, wy = py - pts[j].y;
    float t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
    if ((pts[i].y > py) != (pts[j].y > py) && px < pts[j].x + ex * (py - pts[j].y) / ey) inside = !inside;
  }
  return inside ? -best : best;
}

// An image whose texels are painted by `paint(x, y, px)` in the units of the quad it is
// drawn on (quadWidth x quadHeight, y from the top), so shapes keep their proportions on
// screen whatever the texture's own aspect.
template <typename Paint>
Image PaintQuad(int width, int height, float quadWidth, float quadHeight, Paint paint) {
  Image img(width, height);
  float px = std::max(quadWidth / width, quadHeight / height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      img.At(x, y) = paint((x + 0.5f) / width * quadWidth, (y + 0.5f) / height * quadHeight, px);
    }
  }
  return img;
}

}  // namespace assetgen
