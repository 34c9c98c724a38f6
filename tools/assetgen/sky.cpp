#include "tools/assetgen/sky.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/level_layout.h"
#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

// The point of the unit cube that texture coordinate (s, t) of a face shows. These follow
// the corner assignments of the game's sky box (front at z = -1, left at x = -1, top at
// y = +1, ...), with t = 0 in the first stored row of the image.
Vec3 CubePoint(SkyFace face, float s, float t) {
  float a = 2 * s - 1, b = 2 * t - 1;
  switch (face) {
    case SkyFace::Front: return {a, -b, -1};
    case SkyFace::Back: return {-a, -b, 1};
    case SkyFace::Left: return {-1, -b, -a};
    case SkyFace::Right: return {1, -b, a};
    case SkyFace::Top: return {a, 1, -b};
    case SkyFace::Bottom: return {a, -1, b};
  }
  return {};
}

const Color kHorizon{0.72f, 0.83f, 0.93f};

// The sea seen in direction d (d.y < 0) from `eye` units above it: swells and ripples at
// the point the direction meets the water, shallows by the terrain's edge, the sun's
// glitter and the haze of distance.
Color SeaSeenFrom(float eye, Vec3 d, float& x, float& z) {
  using namespace level;
  const float reach = eye / -d.y;
  x = d.x * reach;
  z = d.z * reach;
  const float swell = Fractal(x / 140.0f, z / 140.0f, 83, 4);
  // Ripples no finer than the walls' texels show them at the distance of the coast.
  const float ripple = Fractal(x / 80.0f, z / 80.0f, 89, 2);
  Color c = Mix(Color{0.06f, 0.22f, 0.32f}, Color{0.11f, 0.33f, 0.42f}, 0.5f + 0.5f * swell + 0.15f * ripple);
  const float offshore = std::max(std::fabs(x), std::fabs(z)) - kHalfSize;
  c = Mix(c, Color{0.20f, 0.46f, 0.50f}, 0.6f * (1 - Smoothstep(0.0f, 90.0f, offshore)));
  const Vec3 mirrored = Normalized(Vec3{d.x, -d.y, d.z});
  const float glitter = 0.5f * std::exp((Dot(mirrored, SunDirection()) - 1) * 40.0f) * (0.7f + 0.5f * ripple);
  c = {c.r + glitter, c.g + 0.95f * glitter, c.b + 0.8f * glitter};
  return Mix(c, HorizonHaze(), HazeAt(std::hypot(x, z)));
}

// Below the horizon the sky shows the sea twice over. The game's sea plane takes its
// colours from the steeper part of each wall, painted as seen from kSeaEyeHeight, and
// ending by the walls in the sky's own horizon colour, so the plane's far edge shows no
// seam. The shallow band along the horizon lies under that plane and is seen only from
// below the water line (the countdown's camera starts at the world's origin); it is
// painted as the sea seen from cruise height.
Color SeaColour(Vec3 d) {
  using namespace level;
  const float slope = -d.y / std::hypot(d.x, d.z);
  float x = 0, z = 0;
  Color plane = SeaSeenFrom(kSeaEyeHeight, d, x, z);
  plane = Mix(plane, kHorizon, Smoothstep(0.75f, 1.0f, std::max(std::fabs(x), std::fabs(z)) / (2 * kHalfSize)));
  if (slope >= 0.2f) return plane;
  const Color low = SeaSeenFrom((kMaxHeight - kMinHeight) / 2, d, x, z);
  return Mix(low, plane, Smoothstep(0.16f, 0.2f, slope));
}

Color SkyColour(Vec3 d) {
  const Color zenith{0.17f, 0.38f, 0.75f}, horizon = kHorizon;
  float e = d.y;
  Color c;
  if (e >= 0) {
    c = Mix(horizon, zenith, std::pow(Smoothstep(0.0f, 0.75f, e), 0.7f));
  } else {
    // Below the horizon: the sea, out of a thin band of haze along the horizon.
    c = Mix(horizon, SeaColour(d), Smoothstep(0.0f, 0.02f, -e));
  }
  // Sun: a bright disc in a warm glow.
  Vec3 sun = level::SunDirection();
  float cosAngle = Dot(d, sun);
  float glow = 0.45f * std::exp((cosAngle - 1) * 90.0f) + 0.22f * std::exp((cosAngle - 1) * 7.0f);
  Color sunlight{1.0f, 0.93f, 0.78f};
  // Clouds: a noise layer on a flat ceiling, thinning out towards the horizon.
  if (e > 0.01f) {
    float x = d.x / e, z = d.z / e;
    float n = Fractal(x * 0.55f + 4.0f, z * 0.55f - 2.0f, 71, 6, 0.55f);
    float density = Smoothstep(0.02f, 0.42f, n) * Smoothstep(0.02f, 0.22f, e);
    float thick = Smoothstep(0.15f, 0.6f, n);
    Color cloud = Mix(Color{0.98f, 0.98f, 0.98f}, Color{0.70f, 0.74f, 0.80f}, thick * 0.6f);
    cloud = Mix(cloud, sunlight, 0.35f * std::exp((cosAngle - 1) * 12.0f));
    c = Mix(c, cloud, density * 0.92f);
    glow *= 1 - 0.6f * density;
  }
  c = {c.r + sunlight.r * glow, c.g + sunlight.g * glow, c.b + sunlight.b * glow};
  if (cosAngle > 0.9997f) c = {1.0f, 0.99f, 0.94f};
  else if (cosAngle > 0.9994f) c = Mix(c, Color{1.0f, 0.99f, 0.94f}, (cosAngle - 0.9994f) / 0.0003f);
  return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b)};
}

}  // namespace

Image PaintSkyFace(SkyFace face, int size) {
  Image img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      Vec3 d = Normalized(CubePoint(face, (x + 0.5f) / size, (y + 0.5f) / size));
      Color c = SkyColour(d);
      // A little dither keeps smooth gradients from banding once block-compressed.
      float dither = (Hash01(x, y, unsigned(face) + 90) - 0.5f) * (2.0f / 255.0f);
      img.At(x, y) = {c.r + dither, c.g + dither, c.b + dither};
    }
  }
  return img;
}

}  // namespace assetgen
