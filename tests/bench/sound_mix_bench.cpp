// The audio thread's own work for one second of sound: the limiter over the final mix, and
// the music (decoded from the generated files) through a cross-fade. The time per second of
// sound is the share of one core the mixing costs. Run from the build folder, where the
// generated sounds are.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/music_mix.h"
#include "platform/sound_limiter.h"

namespace {
constexpr int Rate = 44100, Block = 1024;

void BM_LimiterSecond(benchmark::State& state) {
    const float amplitude = static_cast<float>(state.range(0)) / 10.0f;
    std::vector<float> tone(2 * Rate);
    for (int f = 0; f < Rate; ++f) tone[2 * f] = tone[2 * f + 1] = amplitude * std::sin(0.0627f * f);
    SoundLimiter limiter(Rate);
    std::vector<float> work;
    for (auto _ : state) {
        work = tone;
        for (int at = 0; at + Block <= Rate; at += Block) limiter.Process(work.data() + 2 * at, Block);
        benchmark::DoNotOptimize(work.data());
    }
}
// A mix that stays below the ceiling, and one three times too loud.
BENCHMARK(BM_LimiterSecond)->Arg(5)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_MusicCrossFadeSecond(benchmark::State& state) {
    MusicMix mix(Rate);
    for (const char* path : {"ResourceART/Sounds/music_calm.ogg", "ResourceART/Sounds/music_drive.ogg"}) {
        std::string error;
        auto stream = MusicStream::Open(SDL_RWFromFile(path, "rb"), Rate, error);
        if (!stream) {
            state.SkipWithError(error.c_str());
            return;
        }
        mix.Add(std::move(stream));
    }
    std::vector<float> out(2 * Block);
    for (auto _ : state) {
        // Half a second of one music, then half a second cross-fading to the other.
        mix.Play(0, 0);
        for (int at = 0; at < Rate / 2; at += Block) mix.Mix(out.data(), Block);
        mix.Play(1, 500);
        for (int at = 0; at < Rate / 2; at += Block) mix.Mix(out.data(), Block);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MusicCrossFadeSecond)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCHMARK_MAIN();
