/*
 * Synthesises every sound effect and the engine loops, each rendered sample by sample from a
 * closure built on the synth building blocks, and writes them as WAV files. One-shots go through
 * Writer, which finishes them to kPeak before writing. The engine loops are built over exactly one
 * second and finished as loops instead. Each generator owns its oscillators, filters and seeded
 * noise, so the output is the same on every run.
 */
#include "tools/assetgen/sounds.h"

#include <cmath>

#include "tools/assetgen/audio_writer.h"
#include "tools/assetgen/synth.h"

namespace assetgen {
namespace {
constexpr float kPeak = 0.89f;  // -1 dB: loud, with room so no sample ever clips

// A tone whose frequency glides exponentially from f0 to f1 over `glide` seconds, with
// `harmonics` odd overtones falling off as 1/k (a softened square wave).
struct Sweep {
  float f0, f1, glide;
  int harmonics;
  double phase = 0;
  float Next(float t) {
    // Exponential glide, held at f1 once t reaches glide: f0 1300, f1 260 and glide 0.16 give
    // about 581 Hz at t = 0.08.
    const float f = f0 * std::pow(f1 / f0, std::fmin(t / glide, 1.0f));
    // Phase accumulates in turns, so a changing frequency never makes the wave jump.
    phase += f / kSampleRate;
    float v = 0;
    // With harmonics 3 this sums k = 1, 3, 5.
    for (int k = 1; k <= 2 * harmonics - 1; k += 2) v += SineTurns(phase * k) / k;
    return v;
  }
};

Samples Plasma(int level) {
  // Higher levels are pitched up and brighter: level 2 glides from 2000 to 380 Hz with 3 odd
  // partials.
  Sweep tone{1300.0f + 350.0f * level, 260.0f + 60.0f * level, 0.16f, 1 + level};
  NoiseSource noise(11 + level);
  OnePole hiss(5000);
  return Render(0.2f, [&](float t) {
    return tone.Next(t) * Envelope(t, 0.002f, 0.06f, 0.2f) +
           0.25f * hiss.High(noise.Next()) * Envelope(t, 0.001f, 0.015f, 0.2f);
  });
}

Samples ChargedPlasma() {
  Sweep tone{900, 90, 0.45f, 4};
  Sweep sub{160, 45, 0.4f, 1};
  NoiseSource noise(17);
  OnePole body(1800);
  return Render(0.6f, [&](float t) {
    return 0.7f * tone.Next(t) * Envelope(t, 0.004f, 0.18f, 0.6f) +
           0.8f * sub.Next(t) * Envelope(t, 0.01f, 0.2f, 0.6f) +
           0.5f * body.Low(noise.Next()) * Envelope(t, 0.001f, 0.08f, 0.6f);
  });
}

Samples BombRelease() {
  Sweep thump{120, 55, 0.12f, 1};
  Sweep clank{640, 600, 1, 3};
  NoiseSource noise(23);
  OnePole click(3000);
  return Render(0.4f, [&](float t) {
    return thump.Next(t) * Envelope(t, 0.003f, 0.09f, 0.4f) +
           0.35f * clank.Next(t) * Envelope(t, 0.001f, 0.03f, 0.4f) +
           0.3f * click.High(noise.Next()) * Envelope(t, 0.0005f, 0.006f, 0.4f);
  });
}

Samples MissileLaunch() {
  Sweep ignition{95, 50, 0.2f, 1};
  NoiseSource noise(29);
  StateVariable hiss;
  return Render(1.1f, [&](float t) {
    // The hiss starts bright at 4300 Hz and settles towards 2500 Hz.
    const float cutoff = 2500.0f + 1800.0f * std::exp(-t * 3.0f);
    return 0.8f * ignition.Next(t) * Envelope(t, 0.004f, 0.12f, 1.1f) +
           0.8f * hiss.Low(noise.Next(), cutoff, 0.9f) * Envelope(t, 0.03f, 0.45f, 1.1f);
  });
}

// Noise through a low-pass that closes as the sound dies, over a falling sine thump.
Samples Blast(std::uint32_t seed, float seconds, float bright, float decay, float boom) {
  NoiseSource noise(seed);
  StateVariable body;
  Sweep sub{boom, boom * 0.5f, seconds * 0.5f, 1};
  return Render(seconds, [&](float t) {
    // The filter closes from 200 + bright Hz to about 200 Hz by the end, whatever the length,
    // since the exponent reaches -6 at t = seconds.
    const float cutoff = 200.0f + bright * std::exp(-t * 6.0f / seconds);
    return body.Low(noise.Next(), cutoff, 0.8f) * Envelope(t, 0.002f, decay, seconds) +
           0.9f * sub.Next(t) * Envelope(t, 0.004f, decay * 0.8f, seconds);
  });
}

// A struck metal plate: a few inharmonic partials and a noise click.
Samples Hit(std::uint32_t seed, float seconds, float base, float low) {
  const float ratios[] = {1.0f, 1.47f, 2.09f, 2.76f};
  double phase[4] = {};
  NoiseSource noise(seed);
  OnePole click(2500);
  Sweep thud{low, low * 0.6f, 0.1f, 1};
  return Render(seconds, [&](float t) {
    float v = 0;
    for (int k = 0; k < 4; ++k) {
      phase[k] += base * ratios[k] / kSampleRate;
      // Partial k decays faster and plays quieter: the fourth has a decay of 0.03 s and a quarter
      // of the level.
      v += SineTurns(phase[k]) * Envelope(t, 0.001f, 0.12f / (1 + k), seconds) / (1 + k);
    }
    return 0.6f * v + 0.5f * click.High(noise.Next()) * Envelope(t, 0.0005f, 0.01f, seconds) +
           (low > 0 ? thud.Next(t) * Envelope(t, 0.002f, 0.08f, seconds) : 0.0f);
  });
}

Samples Crash() {
  NoiseSource noise(41);
  StateVariable crunch;
  Sweep sub{70, 35, 0.5f, 1};
  return Render(1.2f, [&](float t) {
    // Grinding: the noise is chopped by a fast, uneven amplitude pattern.
    const float grit = 0.6f + 0.4f * SineTurns(t * 23.0) * SineTurns(t * 37.0);
    return crunch.Low(noise.Next(), 900.0f + 2500.0f * std::exp(-t * 4), 1.2f) * grit *
               Envelope(t, 0.002f, 0.35f, 1.2f) +
           sub.Next(t) * Envelope(t, 0.003f, 0.25f, 1.2f);
  });
}

// Short sine notes one after another (pick-up, respawn), each with its own envelope.
Samples Notes(const float* hz, int count, float step, float noteLength, float seconds, int harmonics) {
  std::vector<double> phase(count);
  return Render(seconds, [&](float t) {
    float v = 0;
    for (int i = 0; i < count; ++i) {
      const float local = t - i * step;
      // Note i starts at i * step; its phase doesn't advance before then, so each note starts from
      // phase 0.
      if (local < 0) continue;
      phase[i] += hz[i] / kSampleRate;
      float tone = 0;
      for (int k = 1; k <= harmonics; ++k) tone += SineTurns(phase[i] * k) / (k * k);
      // The length is clipped so the last note ends with the render: in the pick-up, note 3 starts
      // at 0.18 s and its 0.18 s envelope ends at 0.36 s, within 0.42.
      v += tone * Envelope(local, 0.004f, noteLength * 0.35f, std::fmin(noteLength, seconds - i * step));
    }
    return v;
  });
}

Samples Beep(float hz, float seconds, int harmonics) {
  const float f[] = {hz};
  return Notes(f, 1, 0, seconds, seconds, harmonics);
}

Samples Respawn() {
  Sweep rise{220, 880, 0.6f, 2};
  double shimmer = 0;
  return Render(0.8f, [&](float t) {
    // A tone around 1760 Hz, wobbling 40 Hz either way seven times a second.
    shimmer += (1760.0 + 40.0 * SineTurns(t * 7.0)) / kSampleRate;
    return rise.Next(t) * Envelope(t, 0.15f, 0.3f, 0.8f) +
           0.3f * SineTurns(shimmer) * Envelope(t, 0.3f, 0.2f, 0.8f);
  });
}

Samples MenuClick() {
  NoiseSource noise(53);
  OnePole click(4000);
  double phase = 0;
  return Render(0.07f, [&](float t) {
    phase += 1050.0 / kSampleRate;
    return 0.8f * SineTurns(phase) * Envelope(t, 0.001f, 0.02f, 0.07f) +
           0.4f * click.High(noise.Next()) * Envelope(t, 0.0005f, 0.004f, 0.07f);
  });
}

// One second of engine at a base frequency in whole hertz: every partial and the throb
// repeat a whole number of times per second, and the noise is filtered around the loop
// (the second pass starts from the state the first ended in), so the end joins the start.
Samples Engine(int baseHz, float brightness, std::uint32_t seed) {
  const int n = kSampleRate;
  Samples noise(n);
  NoiseSource source(seed);
  for (float& v : noise) v = source.Next();
  StateVariable rumble;
  Samples filtered(n);
  // Only the second pass is kept; it starts from the filter state at the end of the first, so
  // sample 0 follows on from sample n - 1.
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) filtered[i] = rumble.Low(noise[i], 300.0f + 600.0f * brightness, 1.5f);
  Samples s(n);
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / n;
    float v = 0;
    for (int k = 1; k <= 8; ++k) {
      // Brightness 0 makes partial k weigh 0.55^(k - 1); brightness 1 raises the ratio to 0.8.
      const float weight = std::pow(0.55f + 0.25f * brightness, static_cast<float>(k - 1));
      // t runs over [0, 1), so baseHz * k whole cycles fit in the loop.
      v += weight * SineTurns(t * baseHz * k);
    }
    const float throb = 0.8f + 0.2f * SineTurns(t * 12.0);
    s[i] = v * throb + 1.2f * filtered[i];
  }
  FinishLoop(s, 0.8f);
  return s;
}

struct Writer {
  std::string dir;
  bool ok = true;
  // ok starts true and turns false after any failed write; WriteWav is called before && ok, so
  // later files are still written after a failure.
  void OneShot(const char* name, Samples s) {
    FinishOneShot(s, kPeak);
    ok = WriteWav(dir + "/" + name, s) && ok;
  }
};
}  // namespace

bool WriteSoundEffects(const std::string& dir) {
  Writer w{dir};
  for (int level = 0; level <= 3; ++level)
    w.OneShot(("plasma" + std::to_string(level) + ".wav").c_str(), Plasma(level));
  w.OneShot("plasma_charged.wav", ChargedPlasma());
  w.OneShot("bomb.wav", BombRelease());
  w.OneShot("missile.wav", MissileLaunch());
  w.OneShot("burst.wav", Blast(31, 0.45f, 5000, 0.08f, 140));
  w.OneShot("explosion.wav", Blast(37, 1.8f, 3500, 0.45f, 60));
  w.OneShot("hit.wav", Hit(43, 0.35f, 720, 0));
  w.OneShot("hit_player.wav", Hit(47, 0.5f, 420, 90));
  w.OneShot("crash.wav", Crash());
  const float pickup[] = {880, 1108.7f, 1318.5f, 1760};
  w.OneShot("pickup.wav", Notes(pickup, 4, 0.06f, 0.18f, 0.42f, 2));
  w.OneShot("countdown.wav", Beep(880, 0.14f, 2));
  w.OneShot("start.wav", Beep(1320, 0.6f, 4));
  w.OneShot("respawn.wav", Respawn());
  w.OneShot("menu_hover.wav", Beep(2200, 0.04f, 1));
  w.OneShot("menu_click.wav", MenuClick());
  const int engineHz[] = {48, 60, 74, 90};
  for (int i = 0; i < 4; ++i) {
    // Brightness runs 0, 1/3, 2/3 and 1 across the four base frequencies.
    const Samples s = Engine(engineHz[i], i / 3.0f, 61 + i);
    // Engine loops skip OneShot and keep the loop finish Engine already gave them.
    w.ok = WriteWav(dir + "/engine" + std::to_string(i) + ".wav", s) && w.ok;
  }
  return w.ok;
}

}  // namespace assetgen
