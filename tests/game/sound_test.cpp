// Sound heard through SDL's "disk" audio driver, which writes the mixed output (44.1 kHz,
// 32-bit float stereo) to a file; and the game's state, which sound must never change. Runs in
// the build folder, where the generated sounds are.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "sim/combat/weapon.h"
#include "view/game_sound.h"
#include "sim/game_state.h"
#include "sim/game_tick.h"
#include "machine/key_bindings.h"
#include "program/settings.h"
#include "sim/sound_events.h"
#include "platform/clock.h"
#include "sim/sim_random.h"
#include "platform/sound.h"
#include "platform/sound_limiter.h"
#include "sim/particle_system.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"
#include "view/screen.h"

namespace {
struct Stereo {
    double left = 0, right = 0;  // sums of squares
    int peak = 0;
};

Stereo Measure(const std::vector<std::int16_t>& s) {
    Stereo m;
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        m.left += double(s[i]) * s[i];
        m.right += double(s[i + 1]) * s[i + 1];
        m.peak = std::max({m.peak, std::abs(int(s[i])), std::abs(int(s[i + 1]))});
    }
    return m;
}

// Opens sound on the disk driver, runs `act`, lets the mixer write `ms` of output, closes
// sound and returns what was written, as a 16-bit device would play it.
std::vector<std::int16_t> Capture(const std::string& name, int sfx, int music, const std::function<void()>& act,
                                  int ms = 350) {
    const std::string path = testing::TempDir() + name;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path.c_str(), 1);
    EXPECT_TRUE(StartSound(sfx, music));
    act();
    SleepMs(ms);
    StopSound();
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> mixed(bytes.size() / sizeof(float));
    std::memcpy(mixed.data(), bytes.data(), mixed.size() * sizeof(float));
    std::filesystem::remove(path);
    std::vector<std::int16_t> samples;
    for (float v : mixed) samples.push_back(std::int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)));
    return samples;
}

class SoundTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSimulation();
        PlaceCrafts(10);
        sim.gameState = Playing;
        sim.crafts[0].state = Dead;  // no engine loop: only what a test plays is heard
    }
    void TearDown() override {
        StopSound();
        ReleaseSimulation();
        settings = Settings{};
    }
    // Craft 2 fires its plasma, as a computer pilot's trigger would, and the tick's sounds play.
    static void Shot() {
        TriggerPrimary(sim, 2, 1);
        PlayTickSounds(sim, simView);
    }
};

TEST_F(SoundTest, PlasmaShotIsHeardAndEffectsVolumeZeroSilencesItButNotTheMusic) {
    const Stereo shot = Measure(Capture("shot.raw", 10, 0, Shot));
    EXPECT_GT(shot.peak, 1000);
    const Stereo muted = Measure(Capture("muted.raw", 0, 0, Shot));
    EXPECT_EQ(muted.peak, 0);
    // The music fades in over 0.8 s; by the end of a second it is well under way.
    const Stereo music = Measure(Capture("music.raw", 0, 10, Shot, 1000));
    EXPECT_GT(music.peak, 500);
}

TEST_F(SoundTest, SoundToTheRightIsLouderInTheRightChannel) {
    sim.players[0].camera.eye = Vec3(0, 100, 0);
    sim.players[0].camera.target = Vec3(0, 100, -10);  // looking along -z: +x is to the right
    sim.players[0].camera.up = Vec3(0, 1, 0);
    for (float side : {1.0f, -1.0f}) {
        const Stereo s = Measure(Capture("side.raw", 10, 0, [side] {
            sim.sounds.Play(SoundExplosion, Vec3(60 * side, 100, 0));
            PlayTickSounds(sim, simView);
        }));
        ASSERT_GT(s.peak, 0);
        if (side > 0)
            EXPECT_GT(s.right, 2 * s.left);
        else
            EXPECT_GT(s.left, 2 * s.right);
    }
}

// The largest step between neighbouring samples of one channel, in 16-bit units.
int LargestStep(const std::vector<std::int16_t>& s) {
    int step = 0;
    for (std::size_t i = 2; i < s.size(); ++i) step = std::max(step, std::abs(int(s[i]) - int(s[i - 2])));
    return step;
}

// The same for a music file as decoded, at full volume.
int LargestStepOf(const char* path) {
    OggVorbis_File vf;
    if (ov_fopen(path, &vf) != 0) return -1;
    std::vector<std::int16_t> s;
    for (;;) {
        float** data = nullptr;
        int section = 0;
        const long frames = ov_read_float(&vf, &data, 4096, &section);
        if (frames <= 0) break;
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c) s.push_back(std::int16_t(std::lround(data[c][f] * 32767)));
    }
    ov_clear(&vf);
    return LargestStep(s);
}

// Play starts the driving music, the menu cross-fades to the calm one, and closing the menu
// half-way through that fade turns it back: at no point does the output jump further from
// one sample to the next than either music does on its own.
TEST_F(SoundTest, MusicChangesCrossFadeWithoutAJump) {
    const int own = std::max(LargestStepOf("ResourceART/Sounds/music_calm.ogg"),
                             LargestStepOf("ResourceART/Sounds/music_drive.ogg"));
    ASSERT_GT(own, 0);
    const std::vector<std::int16_t> heard = Capture("music_change.raw", 0, 10, [] {
        PlayTickSounds(sim, simView);
        SleepMs(1200);
        screen.menuOpen = true;
        PlayTickSounds(sim, simView);
        SleepMs(400);
        screen.menuOpen = false;
        PlayTickSounds(sim, simView);
    }, 1200);
    screen.menuOpen = false;
    EXPECT_GT(Measure(heard).peak, 3000);
    EXPECT_LE(LargestStep(heard), own + 2);  // 16-bit rounding on both sides
}

// Every channel starting the loudest effect at once, over the music: far past full scale
// before the limiter, just under it after, and still loud.
TEST_F(SoundTest, LoudestMixStaysBelowFullScale) {
    const Stereo s = Measure(Capture("loudest.raw", 10, 10, [] {
        PlayTickSounds(sim, simView);
        SleepMs(300);
        const int explosion = LoadEffect("ResourceART\\Sounds\\explosion.wav");
        for (int c = 0; c < SoundChannels; ++c) PlayEffect(explosion, 1.0f, c * 45, 0, false);
    }, 600));
    EXPECT_LE(s.peak, int(SoundLimiter::Ceiling * 32767) + 1);
    EXPECT_GT(s.peak, int(0.8f * SoundLimiter::Ceiling * 32767));
}

// The limiter alone: a signal below the ceiling comes out unchanged (only delayed); peaks
// far above it come out at most at the ceiling, and the gain recovers once they are over.
TEST(SoundLimiterTest, PassesQuietSoundAndHoldsPeaksAtTheCeiling) {
    constexpr int Rate = 44100;
    struct Case {
        const char* name;
        float amplitude;  // of a 440 Hz tone
        int spikeAt;      // a single-sample spike of 4 at this frame, or -1
    };
    const Case cases[] = {{"quiet", 0.8f, -1}, {"loud tone", 3.0f, -1}, {"one spike", 0.5f, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Half a second of the case, then a second of a quiet tone to show the recovery.
        const int loud = Rate / 2, frames = loud + Rate;
        std::vector<float> in(2 * frames);
        for (int f = 0; f < frames; ++f) {
            const float a = f < loud ? c.amplitude : 0.5f;
            in[2 * f] = in[2 * f + 1] = a * std::sin(6.2831853f * 440.0f * f / Rate);
        }
        if (c.spikeAt >= 0) in[2 * c.spikeAt] = 4.0f;
        std::vector<float> out = in;
        SoundLimiter limiter(Rate);
        for (int at = 0; at < frames; at += 1024) limiter.Process(out.data() + 2 * at, std::min(1024, frames - at));
        float peak = 0, lastError = 0;
        for (int f = SoundLimiter::LookAhead; f < frames; ++f) {
            for (int ch = 0; ch < 2; ++ch) peak = std::max(peak, std::fabs(out[2 * f + ch]));
            if (f > frames - Rate / 10)  // the last tenth of a second
                lastError = std::max(lastError, std::fabs(out[2 * f] - in[2 * (f - SoundLimiter::LookAhead)]));
        }
        EXPECT_LE(peak, SoundLimiter::Ceiling * 1.000001f);  // float rounding of x * (c / x)
        EXPECT_LT(lastError, 0.01f);
        if (c.amplitude < SoundLimiter::Ceiling && c.spikeAt < 0) {
            for (int f = SoundLimiter::LookAhead; f < frames; ++f)
                ASSERT_EQ(out[2 * f], in[2 * (f - SoundLimiter::LookAhead)]) << "frame " << f;
        }
    }
}

// What a game's state is after a run, as far as a tick can change it.
std::vector<double> Snapshot() {
    std::vector<double> v;
    auto add = [&v](Vec3 p) { v.insert(v.end(), {p.x, p.y, p.z}); };
    for (int i = 0; i < sim.craftCount; ++i) {
        const Craft& c = sim.crafts[i];
        add(c.position), add(c.velocity), add(c.up);
        v.insert(v.end(), {c.health, c.energy, double(c.score), double(c.state), double(c.rank)});
    }
    for (int i = 0; i < int(sim.projectiles.size()); ++i) add(sim.projectiles[i].position);
    for (int i = 0; i < int(sim.powerUps.size()); ++i) add(sim.powerUps[i].position);
    v.insert(v.end(), {double(int(sim.particles.particles.size())), double(sim.gameState), double(sim.random.Next())});
    add(sim.players[0].camera.eye);
    return v;
}

// Ten seconds of countdown and play with scripted input on every binding.
std::vector<double> Play(bool withSound) {
    ResetSimulation();
    PlaceCrafts(10);
    sim.pilot.Bind(1);
    if (withSound) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        EXPECT_TRUE(StartSound(10, 10));
    }
    FakeInput input;
    const int keys[] = {keyBindings.Boost, keyBindings.Brake, keyBindings.HardRight, keyBindings.HardLeft,
                        keyBindings.Fire, keyBindings.AltFire, 1 /* Escape: the menu */};
    std::minstd_rand script(11);
    std::uniform_int_distribution<int> mouse(-30, 30);
    for (int tick = 0; tick < 1200; ++tick) {
        for (int key : keys)
            if (script() % 12 == 0) (input.GetState(key) ? input.Release(key) : input.Press(key));
        input.Move(mouse(script), mouse(script));
        PlayTick();
    }
    std::vector<double> state = Snapshot();
    StopSound();
    ReleaseSimulation();
    return state;
}

TEST(SoundAndSimulation, GameTicksToTheSameStateWithAndWithoutSound) {
    const std::vector<double> silent = Play(false);
    const std::vector<double> heard = Play(true);
    ASSERT_EQ(silent.size(), heard.size());
    for (std::size_t i = 0; i < silent.size(); ++i) EXPECT_EQ(silent[i], heard[i]) << "value " << i;
}

// Craft 0 and 1 about to touch, far from craft 2.
void MeetCrafts() {
    sim.crafts[0].position = Vec3(0, 100, 0);
    sim.crafts[1].position = Vec3(8, 100, 0);
    sim.crafts[0].velocity = sim.crafts[1].velocity = Vec3(0, 0, -0.5f);
}

// Two bolts of craft `from` where craft `target` is.
void ShootAt(int target, int from) {
    for (int k = 0; k < 2; ++k) {
        Projectile shot;
        shot.position = sim.crafts[target].position;
        shot.radius = 1.0f;
        shot.lifetime = 100.0f;
        shot.owner = from;
        sim.projectiles.push_back(shot);
    }
}

// A craft's sound as one tick records it and as the sound side hears it: the craft's own
// sound at the listener for the view that follows it, from the craft for another view
// (craft 2, far off). Each case is one tick of craft 0 and 1 meeting something.
TEST(CraftSounds, OwnAtTheListenerOnlyForTheViewThatFollowsTheCraft) {
    struct Heard {
        SoundId id;  // SoundIdCount: no craft's sound at all
        int from;    // the craft it comes from, -1 at the listener
    };
    struct Case {
        const char* name;
        void (*arrange)();
        int viewed;
        Heard byViewed, byAnother;
    };
    const Case cases[] = {
        {"a bolt pair hits 1", [] { ShootAt(1, 2); }, 1, {SoundHitPlayer, -1}, {SoundHit, 1}},
        {"0 and 1 collide, 0 viewed", MeetCrafts, 0, {SoundHitPlayer, -1}, {SoundHit, 0}},
        {"0 and 1 collide, 1 viewed", MeetCrafts, 1, {SoundHitPlayer, -1}, {SoundHit, 0}},
        {"0 and 1 collide and a bolt pair hits 1", [] {
             MeetCrafts();
             ShootAt(1, 2);
         }, 1, {SoundHitPlayer, -1}, {SoundHit, 0}},
        {"recoiling 0 collides with 1", [] {
             MeetCrafts();
             sim.crafts[0].state = Recoiling;
         }, 0, {SoundHit, 1}, {SoundHit, 1}},
        {"0 collides with recoiling 1", [] {
             MeetCrafts();
             sim.crafts[1].state = Recoiling;
         }, 1, {SoundHit, 0}, {SoundHit, 0}},
        {"neither can be hurt", [] {
             MeetCrafts();
             sim.crafts[0].state = sim.crafts[1].state = Recoiling;
         }, 0, {SoundIdCount, -1}, {SoundIdCount, -1}},
        {"0 strikes the ground", [] {
             testterrain::Build(simLevel, 33, 1, 10.0f, 1.0f, [](int, int) { return 50; });
             sim.crafts[0].position = Vec3(12, 53, 7);
             sim.crafts[0].velocity = Vec3(0.3f, -0.4f, 0);
         }, 0, {SoundCrash, -1}, {SoundCrash, 0}},
        {"0 picks up", [] {
             sim.crafts[0].health = 50.0f;
             sim.powerUps.push_back(PowerUp{sim.crafts[0].position + Vec3(0, 0, -10), 0});
         }, 0, {SoundPickUp, -1}, {SoundPickUp, 0}},
    };
    const PlayerInput nobody[MaxPlayers] = {};
    const SoundRequests noMenu{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSimulation();
        PlaceCrafts(3);
        sim.gameState = Playing;
        c.arrange();
        Vec3 before[3];
        for (int k = 0; k < 3; ++k) before[k] = sim.crafts[k].position;
        sim.sounds.Clear();
        GameTick(sim, nobody);
        for (const auto& [view, expected] : {std::pair{c.viewed, c.byViewed}, std::pair{2, c.byAnother}}) {
            SCOPED_TRACE(view == 2 ? "another view" : "the craft's view");
            SoundEvent heard[MaxSoundEvents];
            const int count = HeardSounds(sim.sounds, noMenu, view, heard);
            std::vector<SoundEvent> ofCraft;
            for (int i = 0; i < count; ++i)
                if (heard[i].id == SoundHit || heard[i].id == SoundHitPlayer || heard[i].id == SoundCrash ||
                    heard[i].id == SoundPickUp)
                    ofCraft.push_back(heard[i]);
            if (expected.id == SoundIdCount) {
                EXPECT_TRUE(ofCraft.empty());
                continue;
            }
            ASSERT_EQ(ofCraft.size(), 1u);
            EXPECT_EQ(ofCraft[0].id, expected.id);
            EXPECT_EQ(ofCraft[0].here, expected.from < 0);
            if (expected.from >= 0) {
                EXPECT_LT(Length(ofCraft[0].position - before[expected.from]), 1.0f);
            }
        }
        ReleaseSimulation();
    }
}

// With every channel busy a new voice takes the place of the quietest one, heard loudness
// counting the distance; a voice quieter than all of them is not started.
TEST(SoundVoices, FullMixGivesWayToLouderVoicesOnly) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(OpenSound());
    const int loop = LoadEffect("ResourceART\\Sounds\\engine0.wav");
    ASSERT_GE(loop, 0);
    int quietest = -1;
    for (int i = 0; i < SoundChannels; ++i) {
        // Channel i at loudness 0.9, except one far-away voice: 0.9 at distance 200.
        const int c = PlayEffect(loop, 0.9f, 0, i == 7 ? 200 : 0, true);
        ASSERT_GE(c, 0);
        if (i == 7) quietest = c;
    }
    EXPECT_EQ(PlayEffect(loop, 0.15f, 0, 0, false), -1);
    EXPECT_EQ(PlayEffect(loop, 0.5f, 0, 0, false), quietest);
    EXPECT_EQ(VoicesOf(loop), SoundChannels);
    CloseSound();
}

TEST(SoundFailure, NoAudioDeviceLeavesTheGameRunningSilently) {
    ResetSimulation();
    PlaceCrafts(4);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_FALSE(StartSound(10, 10));
    sim.gameState = Playing;
    // The requests of every tick are dropped unheard: none piles up.
    for (int i = 0; i < 10; ++i) {
        sim.sounds.Play(SoundExplosion, Vec3());
        PlayTick();
        EXPECT_EQ(sim.sounds.count, 0);
    }
    ReleaseSimulation();
}

// Every sound file of the game damaged in turn: it loads as nothing (or what could be
// read), and playing it neither crashes nor stalls.
TEST(SoundFailure, DamagedFilesAreSkippedOrPlayedWithoutHarm) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "damaged_sounds";
    std::filesystem::create_directories(dir);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(OpenSound());
    std::mt19937 bytes(5);
    for (const char* name : {"plasma0.wav", "engine1.wav", "music_calm.ogg"}) {
        std::ifstream in(std::string("ResourceART/Sounds/") + name, std::ios::binary);
        const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(good.empty()) << name;
        std::string garbage = good;
        for (char& c : garbage) c = char(bytes());
        std::string headerOnly = good.substr(0, 60);
        std::string wrongSize = good;
        wrongSize[40] = '\xff';  // a WAV's data size, far past the end
        for (const std::string& damaged : {good.substr(0, good.size() / 2), garbage, headerOnly, wrongSize}) {
            const std::string path = (dir / name).string();
            std::ofstream(path, std::ios::binary) << damaged;
            const bool music = std::string(name).ends_with(".ogg");
            const int handle = music ? LoadMusic(path.c_str()) : LoadEffect(path.c_str());
            if (music) {
                PlayMusic(handle, 0);
            } else {
                PlayEffect(handle, 1.0f, 45, 10, false);
            }
        }
    }
    SleepMs(100);
    CloseSound();
    std::filesystem::remove_all(dir);
}
}  // namespace
