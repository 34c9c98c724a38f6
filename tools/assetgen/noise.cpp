/*
 * Deterministic lattice gradient noise. HashPoint mixes a lattice point and seed into 32 bits.
 * Corner turns that hash into one of 32 circle gradients and dots it with the offset to that
 * corner. Noise blends four corners with the Fade curve, Fractal layers Noise at doubling
 * frequencies, and Hash01 exposes the raw hash as a float.
 */
#include "tools/assetgen/noise.h"

#include <cmath>
#include <cstdint>

namespace assetgen {
namespace {

uint32_t HashPoint(int x, int y, unsigned seed) {
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// 32 unit gradients evenly around the circle.
struct Gradients {
  float x[32], y[32];
  Gradients() {
    for (int i = 0; i < 32; ++i) {
      x[i] = std::cos(float(i) * 6.2831853f / 32);
      y[i] = std::sin(float(i) * 6.2831853f / 32);
    }
  }
};
const Gradients kGradients;

float Corner(int ix, int iy, float dx, float dy, unsigned seed, int period) {
  if (period > 0) {
    // Wrapping keeps negatives in range: ix -1 with period 4 gives (-1 + 4) % 4 = 3.
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
  }
  uint32_t g = HashPoint(ix, iy, seed) & 31;
  return kGradients.x[g] * dx + kGradients.y[g] * dy;
}

}  // namespace

// The top 24 bits over 2^24 give [0, 1): the largest value is (2^24 - 1) / 2^24.
float Hash01(int x, int y, unsigned seed) { return float(HashPoint(x, y, seed) >> 8) / 16777216.0f; }

float Noise(float x, float y, unsigned seed, int period) {
  float fx = std::floor(x), fy = std::floor(y);
  int ix = int(fx), iy = int(fy);
  float dx = x - fx, dy = y - fy;
  float u = Fade(dx), v = Fade(dy);
  float n00 = Corner(ix, iy, dx, dy, seed, period);
  float n10 = Corner(ix + 1, iy, dx - 1, dy, seed, period);
  float n01 = Corner(ix, iy + 1, dx, dy - 1, seed, period);
  float n11 = Corner(ix + 1, iy + 1, dx - 1, dy - 1, seed, period);
  float a = n00 + (n10 - n00) * u;
  float b = n01 + (n11 - n01) * u;
  return (a + (b - a) * v) * 1.41f;
}

float Fractal(float x, float y, unsigned seed, int octaves, float gain, int period) {
  float sum = 0, amplitude = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + unsigned(i) * 101u, period) * amplitude;
    total += amplitude;
    amplitude *= gain;
    x *= 2;
    y *= 2;
    // Coordinates double each octave, so doubling the period keeps every layer repeating at the
    // first octave's period.
    if (period > 0) period *= 2;
  }
  return sum / total;
}

}  // namespace assetgen
