#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "aseloader/ase_numbers.h"

namespace {

TEST(AseNumbers, IntegersMatchScanfPercentI)
{
    const char* cases[] = {"0", "7", "-7", "10", "010", "-010", "09", "0777", "08",
                           "0000", "-0", "2147483647", "-2147483648", "017777777777",
                           "123456789", "-00012"};
    for (const char* text : cases) {
        int expected = 0;
        ASSERT_EQ(sscanf(text, "%i", &expected), 1);
        int value = -1;
        EXPECT_TRUE(ase_text_to_int(text, &value)) << text;
        EXPECT_EQ(value, expected) << text;
    }
}

TEST(AseNumbers, IntegersOutsideAnIntAreRefused)
{
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999",
                             "020000000000"}) {
        int value = 0;
        EXPECT_FALSE(ase_text_to_int(text, &value)) << text;
    }
}

TEST(AseNumbers, FloatsMatchScanfPercentF)
{
    const char* cases[] = {"0.0000", "-0.0000", "1.0000", "0.1000", "-12.3456",
                           "3.14159265358979323846", "16777217.0", "0.000001",
                           "123456789012345678901234567890.5", "1.#QNB", "-1.#QNB",
                           "1x#QNB", "340282356779733661637539395458142568448.0",
                           "1000000000000000000000000000000000000000000.0",
                           "0.0000000000000000000000000000000000000000000000000001",
                           "0.00000000000000000000000000000000000000001"};
    for (const char* text : cases) {
        float expected = 0.0f;
        ASSERT_EQ(sscanf(text, "%f", &expected), 1);
        float value = ase_text_to_float(text);
        EXPECT_EQ(memcmp(&value, &expected, sizeof value), 0)
            << text << ": " << value << " vs " << expected;
    }
}

} // namespace
