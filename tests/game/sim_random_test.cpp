#include "sim/sim_random.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(SimRandomTest, FixedSequenceFromEveryStartAndEachGameItsOwn) {
    // The classic linear congruential generator started at 1.
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419};
    SimRandom a, b;
    for (int want : expected) EXPECT_EQ(a.Next(), want);
    // Another sequence, drawn from after the first, starts at the start.
    for (int want : expected) EXPECT_EQ(b.Next(), want);
    a = SimRandom{};
    for (int want : expected) EXPECT_EQ(a.Next(), want);
}

TEST(SimRandomTest, ResultsCoverTheFifteenBitRange) {
    SimRandom random;
    int low = RandomMax, high = 0;
    for (int i = 0; i < 200000; ++i) {
        int r = random.Next();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RandomMax);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_LT(low, 16);
    EXPECT_GT(high, RandomMax - 16);
}
