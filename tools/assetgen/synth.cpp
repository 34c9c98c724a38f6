/*
 * Implements the synth primitives: a shared interpolated sine table, the filter updates, the
 * envelope and the finishing passes. FinishOneShot and FinishLoop both end in ScaleToPeak, which
 * scales one or more channels by one common factor.
 */
#include "tools/assetgen/synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace assetgen {
namespace {
constexpr int kTableSize = 4096;
constexpr double kTwoPi = 6.283185307179586;

const std::array<float, kTableSize + 1>& SineTable() {
  // Built once on first use; the extra entry repeats sin(2π) so that t[i + 1] exists for the last
  // slot.
  static const std::array<float, kTableSize + 1> table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kTableSize));
    return t;
  }();
  return table;
}
}  // namespace

float SineTurns(double phase) {
  // Wraps into [0, 1): a phase of -0.25 becomes 0.75.
  const double wrapped = phase - std::floor(phase);
  const double pos = wrapped * kTableSize;
  const int i = static_cast<int>(pos);
  const float f = static_cast<float>(pos - i);
  const auto& t = SineTable();
  return t[i] + (t[i + 1] - t[i]) * f;
}

void OnePole::SetCutoff(float hz) {
  // Matches the pole to the corner frequency: 5000 Hz gives an a_ of about 0.51.
  a_ = 1.0f - std::exp(static_cast<float>(-kTwoPi) * hz / kSampleRate);
}

float StateVariable::Low(float x, float hz, float q) {
  const float f = 2.0f * std::sin(3.14159265f * std::min(hz, 8000.0f) / kSampleRate);
  // low_ takes the previous band_ before band_ is updated from the new high-pass value; this order
  // is the filter's recurrence.
  low_ += f * band_;
  const float high = x - low_ - band_ / q;
  band_ += f * high;
  return low_;
}

float Envelope(float t, float attack, float decay, float length) {
  if (t < 0 || t >= length) return 0.0f;
  // During the attack the rise is linear from 0; at t = attack both branches give 1, so the curve
  // is continuous.
  float e = t < attack ? t / attack : std::exp(-(t - attack) / decay);
  const float fade = 0.005f;
  if (t > length - fade) e *= (length - t) / fade;
  return e;
}

void FinishOneShot(Samples& s, float peak) {
  if (s.empty()) return;
  // Subtract the mean in the shape of a sine window, which is zero at both ends: the
  // sound's sum becomes zero and its first and last samples stay where they were.
  double sum = 0, windowSum = 0;
  const std::size_t n = s.size();
  std::vector<float> window(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The n - 1 guard covers a single sample, whose window is sin(0) = 0.
    window[i] = static_cast<float>(std::sin(3.141592653589793 * i / (n - 1 ? n - 1 : 1)));
    sum += s[i];
    windowSum += window[i];
  }
  // c * windowSum equals sum, so subtracting c * window leaves the samples summing to zero.
  const float c = windowSum > 0 ? static_cast<float>(sum / windowSum) : 0.0f;
  for (std::size_t i = 0; i < n; ++i) s[i] -= c * window[i];
  ScaleToPeak({&s}, peak);
}

void RemoveMean(Samples& s) {
  if (s.empty()) return;
  double sum = 0;
  for (float v : s) sum += v;
  const float mean = static_cast<float>(sum / s.size());
  for (float& v : s) v -= mean;
}

void FinishLoop(Samples& s, float peak) {
  RemoveMean(s);
  ScaleToPeak({&s}, peak);
}

void ScaleToPeak(std::vector<Samples*> channels, float peak) {
  float loudest = 0;
  for (const Samples* c : channels)
    for (float v : *c) loudest = std::max(loudest, std::fabs(v));
  // Silent channels are left unchanged rather than divided by zero.
  if (loudest == 0) return;
  const float k = peak / loudest;
  for (Samples* c : channels)
    for (float& v : *c) v *= k;
}

}  // namespace assetgen
