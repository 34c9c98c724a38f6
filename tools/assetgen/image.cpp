/*
 * Colour arithmetic, the Image pixel grid with wrapped bilinear reads, and an alpha-weighted
 * half-size reduction. Colours stay non-premultiplied throughout, so Over and Downsample weight
 * colour by alpha themselves.
 */
#include "tools/assetgen/image.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Gives a smooth 0..1 ramp between the edges; Smoothstep(0, 1, 0.5) gives t = 0.5 and 0.25 × (3 −
// 1) = 0.5.
float Smoothstep(float edge0, float edge1, float x) {
  float t = Clamp01((x - edge0) / (edge1 - edge0));
  return t * t * (3 - 2 * t);
}

// For base alpha 0.5 and top alpha 0.5 at full coverage, a = 0.5 + 0.5 × 0.5 = 0.75. Colour is
// divided back by a, and a zero result returns transparent black rather than dividing by zero.
Color Over(Color base, Color top, float coverage) {
  float ta = Clamp01(top.a * coverage);
  float a = ta + base.a * (1 - ta);
  if (a <= 0) return {0, 0, 0, 0};
  auto ch = [&](float t, float b) { return (t * ta + b * base.a * (1 - ta)) / a; };
  return {ch(top.r, base.r), ch(top.g, base.g), ch(top.b, base.b), a};
}

Image::Image(int w, int h, Color fill) : width(w), height(h), pixels(size_t(w) * h, fill) {}

Color Image::SampleWrapped(float x, float y) const {
  // The half-texel shift puts texel centres on whole numbers, so x = 0.5 reads texel 0 with tx =
  // 0. The wrap lambda turns C++'s negative remainder positive: v = −1, n = 4 gives 3.
  x -= 0.5f;
  y -= 0.5f;
  float fx = std::floor(x), fy = std::floor(y);
  float tx = x - fx, ty = y - fy;
  auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
  int x0 = wrap(int(fx), width), x1 = wrap(int(fx) + 1, width);
  int y0 = wrap(int(fy), height), y1 = wrap(int(fy) + 1, height);
  Color top = Mix(At(x0, y0), At(x1, y0), tx);
  Color bottom = Mix(At(x0, y1), At(x1, y1), tx);
  return Mix(top, bottom, ty);
}

Image Downsample(const Image& src) {
  Image dst(std::max(1, src.width / 2), std::max(1, src.height / 2));
  for (int y = 0; y < dst.height; ++y) {
    for (int x = 0; x < dst.width; ++x) {
      Color sum{0, 0, 0, 0};
      float weight = 0;
      int n = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          // Clamping repeats the last row or column when a side is odd or already 1.
          int sx = std::min(src.width - 1, x * 2 + dx), sy = std::min(src.height - 1, y * 2 + dy);
          const Color& c = src.At(sx, sy);
          // The small bias keeps weight above zero when all four texels are fully transparent.
          // Alpha itself is a plain average over the four samples.
          float w = c.a + 1e-4f;
          sum.r += c.r * w;
          sum.g += c.g * w;
          sum.b += c.b * w;
          sum.a += c.a;
          weight += w;
          ++n;
        }
      }
      dst.At(x, y) = {sum.r / weight, sum.g / weight, sum.b / weight, sum.a / n};
    }
  }
  return dst;
}

}  // namespace assetgen
