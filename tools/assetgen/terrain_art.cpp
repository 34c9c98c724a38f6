#include "tools/assetgen/terrain_art.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/level_layout.h"
#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

using namespace level;

// Height in world units at world position (x, z), before quantisation.
float TerrainHeight(float x, float z) {
  float hills = Clamp01(0.45f + 1.25f * Fractal(x / 380.0f, z / 380.0f, 7, 5, 0.5f));
  // Winding valleys follow the zero lines of a second, broader noise.
  float valley = Smoothstep(0.0f, 0.32f, std::fabs(Fractal(x / 700.0f + 3.1f, z / 700.0f, 11, 3)));
  float h = 6.0f + 112.0f * std::pow(hills, 1.4f) * (0.2f + 0.8f * valley);
  // A low meadow in the middle, where the craft gather and respawn.
  float d = std::hypot(x, z);
  h = 6.0f + (h - 6.0f) * (0.15f + 0.85f * Smoothstep(80.0f, 330.0f, d));
  // Mountains close the world in beyond the arena.
  float edge = std::max(std::fabs(x), std::fabs(z));
  float ring = Smoothstep(kRadius + 40.0f, kHalfSize - 60.0f, std::max(edge, d * 0.92f));
  float peaks = 0.65f + 0.35f * Fractal(x / 150.0f, z / 150.0f, 23, 3);
  h = std::max(h + ring * 95.0f * peaks, kWaterLevel);
  // The outer band falls to height 0. The terrain is drawn as one strip whose triangles
  // between the end of one column and the start of the next span the whole terrain from
  // the first row to the last drawn one (40 units inside the edge); with those rows at 0
  // the joins lie under the ground instead of forming a ceiling above low-flying craft.
  h *= Smoothstep(kScale * 6, kScale * 16, kHalfSize - edge);
  return std::clamp(h, 0.0f, 127.0f);
}

// Bilinear height from the samples at fractional sample coordinates.
float SampleHeight(const std::vector<uint8_t>& e, float c, float r) {
  c = std::clamp(c, 0.0f, float(kAreaSize - 1) - 0.001f);
  r = std::clamp(r, 0.0f, float(kAreaSize - 1) - 0.001f);
  int c0 = int(c), r0 = int(r);
  float tc = c - c0, tr = r - r0;
  auto at = [&](int cc, int rr) { return float(e[size_t(rr) * kAreaSize + cc]) * kHeightScale; };
  float a = at(c0, r0) + (at(c0 + 1, r0) - at(c0, r0)) * tc;
  float b = at(c0, r0 + 1) + (at(c0 + 1, r0 + 1) - at(c0, r0 + 1)) * tc;
  return a + (b - a) * tr;
}

// Whether the sun is hidden behind higher ground, marching towards it over the samples.
float SunVisibility(const std::vector<uint8_t>& e, float c, float r, float h) {
  Vec3 sun = SunDirection();
  float horizontal = std::hypot(sun.x, sun.z);
  float lit = 1.0f;
  for (float step = 1.5f; step < 60.0f; step *= 1.25f) {
    float cc = c + sun.x / horizontal * step, rr = r + sun.z / horizontal * step;
    if (cc < 0 || rr < 0 || cc > kAreaSize - 1 || rr > kAreaSize - 1) break;
    float rayHeight = h + sun.y / horizontal * step * kScale;
    lit = std::min(lit, Smoothstep(-3.0f, 3.0f, rayHeight - SampleHeight(e, cc, rr)));
  }
  return lit;
}

Color GroundColour(float h, float slope, float x, float z) {
  float patch = Fractal(x / 90.0f, z / 90.0f, 31, 4);
  float fine = Fractal(x / 12.0f, z / 12.0f, 37, 3);
  Color meadow = Mix(Color{0.34f, 0.52f, 0.20f}, Color{0.44f, 0.58f, 0.24f}, 0.5f + 0.5f * patch);
  Color forest{0.17f, 0.33f, 0.14f};
  Color dry{0.55f, 0.54f, 0.33f}, rock{0.50f, 0.46f, 0.41f}, snow{0.93f, 0.95f, 0.97f};
  Color sand{0.76f, 0.70f, 0.52f}, water{0.13f, 0.33f, 0.42f};
  Color c = Mix(meadow, forest, Smoothstep(0.05f, 0.2f, patch + 0.25f * fine) * (1 - Smoothstep(55.0f, 80.0f, h)));
  c = Mix(c, dry, Smoothstep(50.0f, 80.0f, h + 8.0f * fine));
  c = Mix(c, rock, Smoothstep(80.0f, 100.0f, h + 10.0f * fine));
  c = Mix(c, rock, Smoothstep(0.28f, 0.45f, slope + 0.08f * fine));
  c = Mix(c, snow, Smoothstep(108.0f, 116.0f, h + 6.0f * fine) * (1 - Smoothstep(0.35f, 0.5f, slope)));
  c = Mix(c, sand, 1 - Smoothstep(kWaterLevel + 0.6f, kWaterLevel + 2.5f, h + 1.0f * fine));
  if (h <= kWaterLevel + 0.05f) c = Mix(water, Color{0.20f, 0.45f, 0.50f}, 0.5f + 0.5f * fine);
  return Scaled(c, 0.92f + 0.08f * fine);
}

}  // namespace

std::vector<uint8_t> BuildElevation() {
  std::vector<uint8_t> samples(size_t(kAreaSize) * kAreaSize);
  for (int r = 0; r < kAreaSize; ++r) {
    for (int c = 0; c < kAreaSize; ++c) {
      float h = TerrainHeight(c * kScale - kHalfSize, r * kScale - kHalfSize);
      samples[size_t(r) * kAreaSize + c] = uint8_t(std::lround(h / kHeightScale));
    }
  }
  return samples;
}

Image PaintGround(const std::vector<uint8_t>& e, int size) {
  Image img(size, size);
  const Vec3 sun = SunDirection();
  const float n = float(kAreaSize - 1);
  const float detailMean = 0.85f;  // the detail texture darkens by this much on average
  for (int ty = 0; ty < size; ++ty) {
    for (int tx = 0; tx < size; ++tx) {
      // The game maps column c to s = c / (N - 1) and row r to t = 1 - r / (N - 1).
      float c = (tx + 0.5f) / size * n, r = (1 - (ty + 0.5f) / size) * n;
      float x = c * kScale - kHalfSize, z = r * kScale - kHalfSize;
      float h = SampleHeight(e, c, r);
      float dx = (SampleHeight(e, c + 1, r) - SampleHeight(e, c - 1, r)) / (2 * kScale);
      float dz = (SampleHeight(e, c, r + 1) - SampleHeight(e, c, r - 1)) / (2 * kScale);
      Vec3 normal = Normalized(Vec3{-dx, 1, -dz});
      float slope = 1 - normal.y;
      float light = 0.5f + 0.62f * std::max(0.0f, Dot(normal, sun)) * SunVisibility(e, c, r, h);
      Color col = Scaled(GroundColour(h, slope, x, z), light / detailMean);
      // Far from the centre the land fades into the horizon haze, as the sea beyond it does.
      col = Mix(col, HorizonHaze(), HazeAt(std::hypot(x, z)));
      img.At(tx, ty) = col;
    }
  }
  return img;
}

Image PaintDetail(int size) {
  Image img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size * 8, v = (y + 0.5f) / size * 8;
      float broad = Fractal(u, v, 61, 3, 0.5f, 8);
      float clumps = Fractal(u * 4, v * 4, 67, 2, 0.5f, 32);
      float grain = Fractal(u * 16, v * 16, 71, 1, 0.5f, 128);
      float k = 0.85f + 0.07f * broad + 0.12f * clumps + 0.06f * grain;
      img.At(x, y) = {k, k * 0.99f, k * 0.96f};
    }
  }
  return img;
}

}  // namespace assetgen
