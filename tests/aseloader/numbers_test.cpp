/*
 * Checks the loader's number converters against the C library's sscanf on the same text. Each
 * converter takes a pointer and an explicit length, and the expected value is whatever sscanf
 * gives. Floats are compared bit for bit, and a random sweep covers printed numbers of many sizes
 * and precisions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "aseloader/ase_numbers.h"

namespace {

TEST(AseNumbers, IntegersMatchScanfPercentI)
{
    // %i reads a leading 0 as octal, so "010" must give 8 and "09" must give 0, because sscanf
    // stops at the first digit that is not octal.
    const char* cases[] = {"0", "7", "-7", "10", "010", "-010", "09", "0777", "08",
                           "0000", "-0", "2147483647", "-2147483648", "017777777777",
                           "123456789", "-00012"};
    for (const char* text : cases) {
        int expected = 0;
        ASSERT_EQ(sscanf(text, "%i", &expected), 1);
        int value = -1;
        EXPECT_TRUE(ase_text_to_int(text, (int)strlen(text), &value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(AseNumbers, IntegersOutsideAnIntAreRefused)
{
    // Values one past either end of int must be refused, and the octal form counts too.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999",
                             "020000000000"}) {
        int value = 0;
        EXPECT_FALSE(ase_text_to_int(text, (int)strlen(text), &value)) << text;
    }
}

TEST(AseNumbers, FloatsMatchScanfPercentF)
{
    // The cases include values that fall between two floats, values beyond the float range and
    // below its smallest steps, and text such as "1.#QNB" whose tail %f does not consume.
    const char* cases[] = {"0.0000", "-0.0000", "1.0000", "0.1000", "-12.3456",
                           "3.14159265358979323846", "16777217.0", "0.000001",
                           "123456789012345678901234567890.5", "1.#QNB", "-1.#QNB",
                           "1x#QNB", "340282356779733661637539395458142568448.0",
                           "1000000000000000000000000000000000000000000.0",
                           "0.0000000000000000000000000000000000000000000000000001",
                           "0.00000000000000000000000000000000000000001", "1677721.5",
                           "16777216.0", "0.000000001", "0.0000000001", "9.99999999",
                           "0.16777215", "-999999.999", "00000000.5"};
    for (const char* text : cases) {
        float expected = 0.0f;
        ASSERT_EQ(sscanf(text, "%f", &expected), 1);
        float value = ase_text_to_float(text, (int)strlen(text));
        // memcmp compares the bits, so a sign of zero or a one-step rounding difference fails the
        // test where a tolerant float comparison would pass.
        EXPECT_EQ(memcmp(&value, &expected, sizeof value), 0)
            << text << ": " << value << " vs " << expected;
    }
}

// Numbers as exporters print them, with one to nine decimals, across the magnitudes.
TEST(AseNumbers, PrintedFloatsMatchScanfPercentF)
{
    // A fixed seed and a linear congruential step give the same 20000 numbers on every run.
    uint32_t seed = 12345;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        // This is the top 24 bits of the seed scaled by 2 to a power from -40 to -1. For example,
        // 1000 with seed % 40 of 30 gives 1000 / 1024, about 0.977.
        double magnitude = std::ldexp((double)(seed >> 8), (int)(seed % 40) - 40);
        char text[64];
        // The precision cycles from one to nine decimals, and every other number is negative.
        snprintf(text, sizeof text, "%.*f", 1 + i % 9, i % 2 ? -magnitude : magnitude);
        float expected = 0.0f;
        ASSERT_EQ(sscanf(text, "%f", &expected), 1);
        float value = ase_text_to_float(text, (int)strlen(text));
        ASSERT_EQ(memcmp(&value, &expected, sizeof value), 0) << text;
    }
}

} // namespace
