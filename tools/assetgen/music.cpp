// Two music loops written note by note into stereo buffers. Every note is added at its
// place modulo the loop's length, so a tail that runs past the end sounds at the start:
// played over and over, the loop joins without a seam.
#include <array>
#include <cmath>

#include "tools/assetgen/audio_writer.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {

float NoteHz(int midi) { return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f); }

struct Loop {
  Samples left, right;
  explicit Loop(std::size_t frames) : left(frames), right(frames) {}

  // Adds `voice(t)` for `seconds` from sample `start`, panned (-1 left .. 1 right).
  template <typename Voice>
  void Add(std::size_t start, float seconds, float pan, float gain, Voice voice) {
    const std::size_t n = static_cast<std::size_t>(seconds * kSampleRate);
    const float l = gain * std::sqrt(0.5f * (1 - pan)), r = gain * std::sqrt(0.5f * (1 + pan));
    for (std::size_t i = 0; i < n; ++i) {
      const float v = voice(static_cast<float>(i) / kSampleRate);
      const std::size_t at = (start + i) % left.size();
      left[at] += v * l;
      right[at] += v * r;
    }
  }
};

// A soft pad note: three slightly detuned voices with a few harmonics, slow swell.
auto Pad(float hz, float seconds) {
  return [hz, seconds, p = std::array<double, 3>{}](float t) mutable {
    const float detune[3] = {1.0f, 1.004f, 0.996f};
    float v = 0;
    for (int d = 0; d < 3; ++d) {
      p[d] += hz * detune[d] / kSampleRate;
      v += SineTurns(p[d]) + 0.3f * SineTurns(p[d] * 2) + 0.12f * SineTurns(p[d] * 3);
    }
    const float swell = std::fmin(t / 0.8f, 1.0f) * std::fmin((seconds - t) / 0.8f, 1.0f);
    return v * swell;
  };
}

auto Pluck(float hz, float seconds, float decay) {
  return [hz, seconds, decay, p = 0.0](float t) mutable {
    p += hz / kSampleRate;
    const float v = SineTurns(p) + 0.4f * SineTurns(p * 2) + 0.15f * SineTurns(p * 3);
    return v * Envelope(t, 0.004f, decay, seconds);
  };
}

auto Bass(float hz, float seconds) {
  return [hz, seconds, p = 0.0](float t) mutable {
    p += hz / kSampleRate;
    return (SineTurns(p) + 0.25f * SineTurns(p * 2)) * Envelope(t, 0.006f, 0.35f, seconds);
  };
}

auto Kick() {
  return [p = 0.0](float t) mutable {
    p += (45.0 + 90.0 * std::exp(-t * 30.0)) / kSampleRate;
    return SineTurns(p) * Envelope(t, 0.001f, 0.12f, 0.3f);
  };
}

auto Snare(std::uint32_t seed) {
  return [noise = NoiseSource(seed), hp = OnePole(1200), p = 0.0](float t) mutable {
    p += 190.0 / kSampleRate;
    return hp.High(noise.Next()) * Envelope(t, 0.001f, 0.06f, 0.22f) +
           0.4f * SineTurns(p) * Envelope(t, 0.001f, 0.04f, 0.22f);
  };
}

auto Hat(std::uint32_t seed) {
  return [noise = NoiseSource(seed), hp = OnePole(7000)](float t) mutable {
    return hp.High(noise.Next()) * Envelope(t, 0.0005f, 0.015f, 0.06f);
  };
}

// Chords as MIDI notes, one bar each, root first.
using Chord = std::array<int, 4>;

// The calm loop: 80 beats a minute, 16 bars of 4/4 (48 s); pads, a slow bass and a
// sparse bell line.
Loop Calm() {
  const std::size_t beat = kSampleRate * 60 / 80;  // 33075 samples, a whole number
  const Chord chords[4] = {{57, 60, 64, 67}, {53, 57, 60, 64}, {50, 53, 57, 60}, {52, 55, 59, 64}};
  const int bars = 16;
  Loop loop(beat * 4 * bars);
  const float barSeconds = 4.0f * beat / kSampleRate;
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[bar % 4];
    const std::size_t at = bar * 4 * beat;
    for (int k = 1; k < 4; ++k) loop.Add(at, barSeconds + 0.6f, (k - 2) * 0.4f, 0.10f, Pad(NoteHz(c[k]), barSeconds + 0.6f));
    loop.Add(at, barSeconds, 0, 0.35f, Bass(NoteHz(c[0] - 12), barSeconds));
    loop.Add(at + 2 * beat, 2.0f * beat / kSampleRate, 0, 0.2f, Bass(NoteHz(c[0] - 12), 2.0f * beat / kSampleRate));
    // Bells on a pattern that shifts every bar.
    for (int step = 0; step < 8; ++step) {
      if ((step * 3 + bar) % 5 != 0) continue;
      const int note = c[(step + bar) % 4] + 12;
      loop.Add(at + step * beat / 2, 1.5f, (step % 2 ? 0.5f : -0.5f), 0.12f, Pluck(NoteHz(note), 1.5f, 0.5f));
    }
  }
  return loop;
}

// The driving loop: 126 beats a minute, 24 bars of 4/4 (about 45.7 s); drums, a pumping
// eighth-note bass, stabs and an arpeggio.
Loop Drive() {
  const std::size_t beat = kSampleRate * 60 / 126;  // 21000 samples
  const std::size_t eighth = beat / 2, sixteenth = beat / 4;
  const Chord chords[4] = {{45, 57, 60, 64}, {41, 57, 60, 65}, {48, 55, 60, 64}, {43, 55, 59, 62}};
  const int bars = 24;
  Loop loop(beat * 4 * bars);
  const float eighthSeconds = static_cast<float>(eighth) / kSampleRate;
  for (int bar = 0; bar < bars; ++bar) {
    const Chord& c = chords[(bar / 2) % 4];
    const std::size_t at = bar * 4 * beat;
    const bool breakdown = bar % 8 == 7;  // every eighth bar drops the kick for a breath
    for (int b = 0; b < 4; ++b) {
      if (!breakdown) loop.Add(at + b * beat, 0.3f, 0, 0.5f, Kick());
      if (b % 2 == 1) loop.Add(at + b * beat, 0.22f, 0.1f, 0.22f, Snare(100 + bar * 4 + b));
    }
    for (int e = 0; e < 8; ++e) {
      loop.Add(at + e * eighth + sixteenth, 0.06f, 0.4f, 0.08f, Hat(200 + bar * 8 + e));
      const int octave = e % 2 ? 12 : 0;
      loop.Add(at + e * eighth, eighthSeconds * 0.9f, 0, 0.3f, Bass(NoteHz(c[0] - 12 + octave), eighthSeconds * 0.9f));
    }
    for (int s = 0; s < 16; ++s) {
      const int note = c[1 + (s * 5 + bar) % 3] + 12 * (s % 4 == 3);
      loop.Add(at + s * sixteenth, 0.25f, (s % 2 ? 0.35f : -0.35f), 0.07f, Pluck(NoteHz(note), 0.25f, 0.07f));
    }
    if (bar % 2 == 0)
      for (int k = 1; k < 4; ++k) loop.Add(at, 8.0f * beat / kSampleRate, (k - 2) * 0.5f, 0.05f, Pad(NoteHz(c[k]), 8.0f * beat / kSampleRate));
  }
  return loop;
}

bool Write(const std::string& path, Loop loop) {
  // Music peaks lower than the effects: the encoder's rounding may overshoot a little.
  RemoveMean(loop.left);
  RemoveMean(loop.right);
  ScaleToPeak({&loop.left, &loop.right}, 0.7f);
  return WriteOgg(path, loop.left, loop.right, 0.0f);
}

}  // namespace

bool WriteMusic(const std::string& dir) {
  const bool calm = Write(dir + "/music_calm.ogg", Calm());
  const bool drive = Write(dir + "/music_drive.ogg", Drive());
  return calm && drive;
}

}  // namespace assetgen
