// Deterministic 2-D gradient noise and fractal sums of it. Pure functions of their
// arguments and a seed, so every run of the generator paints the same art.
#pragma once

namespace assetgen {

// Gradient noise in about [-1, 1]. A positive `period` makes it repeat every `period`
// units in x and y (for textures that tile without seams).
float Noise(float x, float y, unsigned seed, int period = 0);

// Sum of `octaves` noise layers, each of double frequency and `gain` times the amplitude,
// normalised to about [-1, 1]. With a period the base period doubles per octave too.
float Fractal(float x, float y, unsigned seed, int octaves, float gain = 0.5f, int period = 0);

// A pseudo-random value in [0, 1) for an integer lattice point.
float Hash01(int x, int y, unsigned seed);

}  // namespace assetgen
