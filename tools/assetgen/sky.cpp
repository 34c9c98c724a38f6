#include "tools/assetgen/sky.h"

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

Color SkyColour(Vec3 d) {
  const Color zenith{0.17f, 0.38f, 0.75f}, horizon{0.72f, 0.83f, 0.93f};
  const Color land{0.40f, 0.47f, 0.47f};
  float e = d.y;
  Color c;
  if (e >= 0) {
    c = Mix(horizon, zenith, std::pow(Smoothstep(0.0f, 0.75f, e), 0.7f));
  } else {
    // Below the horizon: haze thickening into far-off land.
    c = Mix(horizon, level::HorizonHaze(), Smoothstep(0.0f, 0.03f, -e));
    c = Mix(c, land, Smoothstep(0.03f, 0.5f, -e));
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
