#include "tools/assetgen/particles.h"

#include <cmath>

#include "tools/assetgen/noise.h"
#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

constexpr int kSize = 128;

// Alpha falls to exactly zero before the quad's edge so no square outline shows.
float Falloff(float r) { return (1 - Smoothstep(0.0f, 0.48f, r)) * std::exp(-r * r * 9.0f); }

template <typename Shape>
Image Sprite(Shape shape) {
  return PaintQuad(kSize, kSize, 1.0f, 1.0f, [&](float x, float y, float) {
    float dx = x - 0.5f, dy = y - 0.5f;
    float a = Clamp01(shape(dx, dy, std::hypot(dx, dy)));
    // Hot centre: a little warmer white where the sprite is densest.
    return Color{1.0f, 0.9f + 0.1f * a, 0.75f + 0.25f * a, a};
  });
}

}  // namespace

Image PaintFireSprite() {
  return Sprite([](float dx, float dy, float r) {
    float billow = 0.6f + 0.4f * Fractal(dx * 3.5f + 10, dy * 3.5f + 10, 53, 3);
    return Falloff(r) * billow * 1.3f;
  });
}

Image PaintSparkSprite() {
  return Sprite([](float, float, float r) {
    float ring = std::exp(-std::pow((r - 0.28f) / 0.06f, 2.0f)) * 0.7f;
    return (Falloff(r) * 0.8f + ring) * (1 - Smoothstep(0.42f, 0.49f, r));
  });
}

Image PaintGlowSprite() {
  return Sprite([](float, float, float r) { return Falloff(r); });
}

}  // namespace assetgen
