// Building blocks for the generated sounds: oscillators, deterministic noise, envelopes,
// filters and the finishing pass that every sound goes through. Everything is a pure
// function of its arguments, so every build writes the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace assetgen {

constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

// A sine of `phase` turns (1 = one period), from a table: fast and the same everywhere.
float SineTurns(double phase);

// White noise in [-1, 1) from a seed; the same seed gives the same sequence.
class NoiseSource {
public:
  explicit NoiseSource(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
  }

private:
  std::uint32_t state_;
};

// One-pole low-pass with the corner frequency `hz`; its High() is the matching high-pass.
class OnePole {
public:
  explicit OnePole(float hz) { SetCutoff(hz); }
  void SetCutoff(float hz);
  float Low(float x) { return y_ += a_ * (x - y_); }
  float High(float x) { return x - Low(x); }

private:
  float a_ = 0;
  float y_ = 0;
};

// Resonant state-variable low-pass (two poles), for the pads and the engine.
class StateVariable {
public:
  float Low(float x, float hz, float q);

private:
  float low_ = 0, band_ = 0;
};

// Attack-decay envelope: a linear rise over `attack` seconds, then exponential fall with
// time constant `decay` seconds, ending at exactly zero at `length` seconds (a short
// linear fade over the last 5 ms, so the sound never stops on a non-zero sample).
float Envelope(float t, float attack, float decay, float length);

// Removes any DC offset without moving the first and last samples off zero, then scales
// the sound so its peak is `peak` of full scale.
void FinishOneShot(Samples& s, float peak);
// Subtracts the mean: no DC offset, and a periodic signal stays periodic.
void RemoveMean(Samples& s);
// For loops: removes the mean (which keeps a periodic signal periodic) and scales.
void FinishLoop(Samples& s, float peak);
// Scales every channel by one factor so the loudest sample of them all is `peak`.
void ScaleToPeak(std::vector<Samples*> channels, float peak);

// Runs `sample(n)` for n in [0, count) and collects the results.
template <typename F>
Samples Render(float seconds, F sample) {
  Samples s(static_cast<std::size_t>(seconds * kSampleRate));
  for (std::size_t n = 0; n < s.size(); ++n) s[n] = sample(static_cast<float>(n) / kSampleRate);
  return s;
}

}  // namespace assetgen
