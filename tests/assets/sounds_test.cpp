// The generated sounds: each loads through the mixer with the length it was made with, no
// sample clips, none carries a DC offset, the one-shots start and end at rest, and the
// loops (engine, music) join without a click.
#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace {
const std::string kDir = "ResourceART/Sounds/";

struct Pcm {
    std::vector<float> samples;  // interleaved, -1..1
    int channels = 0;
    int rate = 0;
};

// A 44-byte-header 16-bit PCM WAV as the generator writes it.
Pcm ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Pcm pcm;
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 36, "data", 4) != 0)
        return pcm;
    auto u16 = [&](std::size_t at) { return b[at] | b[at + 1] << 8; };
    pcm.channels = u16(22);
    pcm.rate = u16(24) | u16(26) << 16;
    for (std::size_t at = 44; at + 1 < b.size(); at += 2)
        pcm.samples.push_back(static_cast<std::int16_t>(u16(at)) / 32768.0f);
    return pcm;
}

Pcm ReadOgg(const std::string& path) {
    Pcm pcm;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return pcm;
    pcm.channels = ov_info(&vf, -1)->channels;
    pcm.rate = static_cast<int>(ov_info(&vf, -1)->rate);
    for (;;) {
        float** data = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vf, &data, 4096, &section);
        if (frames <= 0) break;
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < pcm.channels; ++c) pcm.samples.push_back(data[c][f]);
    }
    ov_clear(&vf);
    return pcm;
}

struct Level {
    float peak = 0;
    float mean = 0;
};

Level Measure(const Pcm& p) {
    Level l;
    double sum = 0;
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
        l.peak = std::max(l.peak, std::fabs(p.samples[i]));
        sum += p.samples[i];
    }
    l.mean = p.samples.empty() ? 0 : float(sum / p.samples.size());
    return l;
}

// Whether the jump from the last frame back to the first, as the loop plays round, is no
// bigger than the steps on either side of it: a loop cut out of the middle of a waveform
// makes a click there that stands out from its neighbours.
bool JoinsSmoothly(const Pcm& p) {
    const std::size_t n = p.samples.size();
    const int ch = p.channels;
    for (int c = 0; c < ch; ++c) {
        auto at = [&](std::size_t i) { return p.samples[i * ch + c]; };
        const std::size_t frames = n / ch;
        const float seam = std::fabs(at(0) - at(frames - 1));
        const float before = std::fabs(at(frames - 1) - at(frames - 2));
        const float after = std::fabs(at(1) - at(0));
        if (seam > 2 * std::max(before, after) + 0.005f) return false;
    }
    return true;
}

struct Expected {
    const char* name;
    double seconds;
    bool loop;
};

const Expected kEffects[] = {
    {"plasma0", 0.2, false},   {"plasma1", 0.2, false},   {"plasma2", 0.2, false},
    {"plasma3", 0.2, false},   {"plasma_charged", 0.6, false}, {"bomb", 0.4, false},
    {"missile", 1.1, false},   {"burst", 0.45, false},    {"explosion", 1.8, false},
    {"hit", 0.35, false},      {"hit_player", 0.5, false}, {"crash", 1.2, false},
    {"pickup", 0.42, false},   {"countdown", 0.14, false}, {"start", 0.6, false},
    {"respawn", 0.8, false},   {"menu_hover", 0.04, false}, {"menu_click", 0.07, false},
    {"engine0", 1.0, true},    {"engine1", 1.0, true},    {"engine2", 1.0, true},
    {"engine3", 1.0, true},
};

class GeneratedSounds : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        ASSERT_TRUE(OpenSound(error)) << error;
    }
    static void TearDownTestSuite() { CloseSound(); }
};

TEST_F(GeneratedSounds, EffectsLoadWithTheirLengthAndAreCleanMonoPcm) {
    for (const Expected& e : kEffects) {
        SCOPED_TRACE(e.name);
        const std::string path = kDir + e.name + ".wav";
        std::string error;
        const int handle = LoadEffect(path.c_str(), error);
        ASSERT_GE(handle, 0) << error;
        EXPECT_NEAR(EffectSeconds(handle), e.seconds, 0.001);
        const Pcm pcm = ReadWav(path);
        ASSERT_EQ(pcm.channels, 1);
        ASSERT_EQ(pcm.rate, 44100);
        const Level l = Measure(pcm);
        EXPECT_LT(l.peak, 0.95f);           // never at full scale
        EXPECT_GT(l.peak, 0.5f);            // and not too faint
        EXPECT_LT(std::fabs(l.mean), 1e-3f);  // no DC offset
        if (e.loop) {
            EXPECT_TRUE(JoinsSmoothly(pcm));
        } else {
            EXPECT_LT(std::fabs(pcm.samples.front()), 1e-3f);
            EXPECT_LT(std::fabs(pcm.samples.back()), 1e-3f);
        }
    }
}

TEST_F(GeneratedSounds, MusicLoopsLoadWithTheirLengthAndJoinCleanly) {
    for (const char* name : {"music_calm", "music_drive"}) {
        SCOPED_TRACE(name);
        const std::string path = kDir + name + ".ogg";
        std::string error;
        const int handle = LoadMusic(path.c_str(), error);
        ASSERT_GE(handle, 0) << error;
        EXPECT_GE(MusicSeconds(handle), 40.0);
        EXPECT_LE(MusicSeconds(handle), 90.0);
        const Pcm pcm = ReadOgg(path);
        ASSERT_EQ(pcm.channels, 2);
        EXPECT_NEAR(double(pcm.samples.size()) / 2 / pcm.rate, MusicSeconds(handle), 0.01);
        const Level l = Measure(pcm);
        EXPECT_LT(l.peak, 0.95f);
        EXPECT_LT(std::fabs(l.mean), 2e-3f);
        EXPECT_TRUE(JoinsSmoothly(pcm));
    }
}
}  // namespace
