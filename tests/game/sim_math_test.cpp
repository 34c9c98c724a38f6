// The simulation's own sine, cosine, arc cosine and arc tangent give these very bits on
// every machine, stay within a unit in the last place of the C library's, and a tick's
// arithmetic does not depend on the floating-point control state it finds.
#include "sim/sim_math.h"

#include <gtest/gtest.h>
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "sim/float_control.h"
#include "sim/game_tick.h"
#include "sim/player_input.h"
#include "sim/round.h"
#include "sim/sim_state.h"
#include "sim/level/level.h"
#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

namespace {
std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

int UlpsApart(float a, float b) {
    std::int32_t x, y;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    return std::abs(x - y);
}

TEST(SimMath, ResultsArePinnedBitForBit) {
    struct Trig { float x; std::uint32_t sin, cos; };
    const Trig trig[] = {
        {0x0p+0, 0x00000000u, 0x3f800000u},          {-0x0p+0, 0x80000000u, 0x3f800000u},
        {0x1.99999ap-6, 0x3cccc757u, 0x3f7feb85u},   {-0x1.99999ap-6, 0xbcccc757u, 0x3f7feb85u},
        {0x1.2b97c8p-6, 0x3c95c9c1u, 0x3f7ff50bu},   {0x1p-1, 0x3ef57744u, 0x3f60a940u},
        {0x1.921fb6p-1, 0x3f3504f3u, 0x3f3504f3u},   {0x1.921fb6p+0, 0x3f800000u, 0xb33bbd2eu},
        {0x1p+1, 0x3f68c7b7u, 0xbed51133u},          {0x1.921fb6p+1, 0xb3bbbd2eu, 0xbf800000u},
        {0x1.2p+2, 0xbf7a3f6au, 0xbe57dadbu},        {0x1.921fb6p+2, 0x343bbd2eu, 0x3f800000u},
        {-0x1.9p+6, 0x3f01a12eu, 0x3f5cc0eeu},       {0x1.e240b4p+16, 0xbf7fd9b9u, 0xbd0bf8c5u},
    };
    for (const Trig& t : trig) {
        EXPECT_EQ(Bits(SimSin(t.x)), t.sin) << t.x;
        EXPECT_EQ(Bits(SimCos(t.x)), t.cos) << t.x;
    }
    struct Acos { float x; std::uint32_t acos; };
    const Acos acos[] = {{-0x1p+0, 0x40490fdbu},       {-0x1.fffffep-1, 0x40490a32u}, {0x0p+0, 0x3fc90fdbu},
                         {0x1.333334p-2, 0x3fa20fafu}, {0x1.ccccccp-1, 0x3ee6ecfeu},  {0x1.fffffep-1, 0x39b504f3u},
                         {0x1p+0, 0x00000000u}};
    for (const Acos& a : acos) EXPECT_EQ(Bits(SimAcos(a.x)), a.acos) << a.x;
    struct Atan2 { float y, x; std::uint32_t angle; };
    const Atan2 atan2[] = {
        {0x1p+0, -0x1p+0, 0x4016cbe4u},       {-0x0p+0, -0x1p+0, 0xc0490fdbu},     {-0x1p+0, 0x0p+0, 0xbfc90fdbu},
        {0x1.333334p-2, 0x1.ccccccp-1, 0x3ea4bc7eu}, {-0x1.4p+1, 0x1.47ae14p-7, 0xbfc88cc8u},
        {0x1.4p+2, -0x1.cp+2, 0x40215db0u},   {-0x0p+0, -0x0p+0, 0xc0490fdbu},
    };
    for (const Atan2& a : atan2) EXPECT_EQ(Bits(SimAtan2(a.y, a.x)), a.angle) << a.y << "," << a.x;

    EXPECT_TRUE(std::isnan(SimSin(INFINITY)));
    EXPECT_TRUE(std::isnan(SimCos(NAN)));
    EXPECT_TRUE(std::isnan(SimAcos(1.0000001f)));
    EXPECT_TRUE(std::isnan(SimAtan2(NAN, 1.0f)));
}

TEST(SimMath, WithinAUnitInTheLastPlaceOfTheLibrary) {
    int worst[4] = {};
    for (int i = -200000; i <= 200000; ++i) {
        const float x = i * 0.0003137f;  // about -63 to 63
        worst[0] = std::max(worst[0], UlpsApart(SimSin(x), std::sin(x)));
        worst[1] = std::max(worst[1], UlpsApart(SimCos(x), std::cos(x)));
        const float c = i / 200000.0f;
        worst[2] = std::max(worst[2], UlpsApart(SimAcos(c), std::acos(c)));
        const float y = std::sin(i * 0.37f) * 3.0f, z = std::cos(i * 0.11f) * 2.0f;
        worst[3] = std::max(worst[3], UlpsApart(SimAtan2(y, z), std::atan2(y, z)));
    }
    // The library itself is within a unit of the true value, so two units apart at most.
    for (int w : worst) EXPECT_LE(w, 2);
}

std::uint64_t Bits(double d) {
    std::uint64_t u;
    std::memcpy(&u, &d, 8);
    return u;
}

// The C library's functions that the tick calls give these results on every system the game
// is built for, under the control state the tick sets. Each argument goes through a volatile,
// so that the library computes it, not the compiler. Square roots and remainders are exact;
// rounding to an integer follows the rounding mode (ties to even here).
TEST(SimMath, TheCLibraryFunctionsTheTickCallsArePinned) {
    ResetFloatControl();
    struct One { double x; std::uint64_t sqrt, nearbyint; };
    const One one[] = {
        {0x1p+1, 0x3ff6a09e667f3bcdull, 0x4000000000000000ull},
        {0x1p-1, 0x3fe6a09e667f3bcdull, 0x0000000000000000ull},
        {0x1.8p+0, 0x3ff3988e1409212eull, 0x4000000000000000ull},
        {0x1.4p+1, 0x3ff94c583ada5b53ull, 0x4000000000000000ull},
        {0x1.cp+1, 0x3ffdeeea11683f49ull, 0x4010000000000000ull},
        {0x1.fffffffffffffp-2, 0x3fe6a09e667f3bccull, 0x0000000000000000ull},
        {0x1.fffffffffffffp+51, 0x418fffffffffffffull, 0x4330000000000000ull},
        {0x0.012688b70e62bp-1022, 0x1fc1297872d9cbaeull, 0x0000000000000000ull},
        {0x1.0000000000001p+0, 0x3ff0000000000000ull, 0x3ff0000000000000ull},
        {0x1.2aa4f4a405be2p+999, 0x5f28708279e4bc5bull, 0x7e62aa4f4a405be2ull},
        {-0x0p+0, 0x8000000000000000ull, 0x8000000000000000ull},
    };
    for (const One& c : one) {
        volatile double x = c.x;
        EXPECT_EQ(Bits(std::sqrt(x)), c.sqrt) << c.x;
        EXPECT_EQ(Bits(std::nearbyint(x)), c.nearbyint) << c.x;
        x = -c.x;
        EXPECT_EQ(Bits(std::nearbyint(x)), c.nearbyint ^ 0x8000000000000000ull) << -c.x;
    }
    struct Two { double x, y; std::uint64_t fmod; };
    const Two two[] = {
        {0x1.ep+2, 0x1p+2, 0x400c000000000000ull},  {-0x1.ep+2, 0x1p+2, 0xc00c000000000000ull},
        {-0x1.8p+1, 0x1p+2, 0xc008000000000000ull}, {0x1.fffffffffffffp+52, 0x1p+2, 0x4008000000000000ull},
        {0x1.0f0cf064dd592p+73, 0x1p+2, 0x0000000000000000ull}, {-0x1.7e43c8800759cp+996, 0x1p+2, 0x8000000000000000ull},
        {0x1.7e43c8800759cp+996, 0x1.999999999999ap-4, 0x3f1d66e81bc37800ull},
        {0x0.0000000000001p-1022, 0x1p+2, 0x0000000000000001ull}, {-0x0p+0, 0x1p+2, 0x8000000000000000ull},
    };
    for (const Two& c : two) {
        volatile double x = c.x, y = c.y;
        EXPECT_EQ(Bits(std::fmod(x, y)), c.fmod) << c.x << " mod " << c.y;
    }
    struct Float { float x; std::uint32_t sqrt; };
    const Float floats[] = {{0x1p+1f, 0x3fb504f3u}, {0x1.99999ap-4f, 0x3ea1e89bu}, {0x1p-149f, 0x1a3504f3u},
                            {0x1.ff933cp+127f, 0x5f7fe4ceu}, {0x1.000002p+0f, 0x3f800000u}, {-0x0p+0f, 0x80000000u}};
    for (const Float& c : floats) {
        volatile float x = c.x;
        EXPECT_EQ(Bits(std::sqrt(static_cast<float>(x))), c.sqrt) << c.x;
    }
    volatile double nan = NAN, infinity = INFINITY, zero = 0.0;
    EXPECT_TRUE(std::isnan(std::sqrt(-infinity)));
    EXPECT_TRUE(std::isnan(std::fmod(infinity, 4.0)));
    EXPECT_TRUE(std::isnan(std::fmod(1.0, zero)));
    EXPECT_TRUE(std::isnan(std::nearbyint(nan)));
    EXPECT_EQ(std::nearbyint(infinity), INFINITY);
}

// The larger of two numbers, which the C libraries answer differently for zeros of two signs.
TEST(SimMath, MaxIsPinned) {
    struct Max { float x, y; std::uint32_t max; };
    const Max max[] = {{1.0f, 2.0f, 0x40000000u},  {2.0f, 1.0f, 0x40000000u},    {NAN, 1.0f, 0x3f800000u},
                       {1.0f, NAN, 0x3f800000u},  {-INFINITY, -1.0f, 0xbf800000u}, {0x1p-149f, 0.0f, 0x00000001u},
                       {-0.0f, 0.0f, 0x80000000u}, {0.0f, -0.0f, 0x00000000u}};
    for (const Max& c : max) {
        volatile float x = c.x, y = c.y;
        EXPECT_EQ(Bits(SimMax(x, y)), c.max) << c.x << ", " << c.y;
    }
    EXPECT_TRUE(std::isnan(SimMax(NAN, NAN)));
}

// A library that switches on flush-to-zero and another rounding, as some drivers do, does
// not change what the ticks compute: each tick puts the defaults back first.
TEST(FloatControl, TicksComputeTheSameWhateverControlStateTheyFind) {
    const auto run = [](bool spoil) {
        ResetSimulation();
        testterrain::BuildHillyLevel(simLevel);
        SimStart start;
        start.rules.mode = SkirmishMode;
        StartSimulation(sim, simLevel, start);
        PlayerInput in[MaxPlayers] = {};
        for (int t = 0; t < 600; ++t) {
            // Flush-to-zero, denormals-are-zero, rounding towards zero.
            if (spoil) _mm_setcsr(_mm_getcsr() | 0x8040 | 0x6000);
            in[0].buttons = t % 40 < 25 ? InputFire : 0;
            in[0].cursorX = static_cast<std::int16_t>(t % 300 - 150);
            GameTick(sim, in);
        }
        const std::uint64_t hash = StateHash(sim);
        ReleaseSimulation();
        return hash;
    };
    const std::uint64_t plain = run(false);
    const std::uint64_t spoiled = run(true);
    EXPECT_EQ(_mm_getcsr() & 0xFFC0, 0x1F80u);
    EXPECT_EQ(spoiled, plain);
}
}  // namespace
