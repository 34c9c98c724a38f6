/*
 * Checks that ResetRandom restarts Random at a fixed sequence. It also checks that the values stay
 * within 0..RandomMax and come close to both ends.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

TEST(RandomTest, FixedSequenceFromEveryStart) {
    // The classic linear congruential generator started at 1.
    const int expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419};
    // Running the check twice shows that ResetRandom restarts the sequence rather than going on
    // from it.
    for (int round = 0; round < 2; ++round) {
        ResetRandom();
        for (int want : expected) EXPECT_EQ(Random(), want);
    }
}

TEST(RandomTest, ResultsCoverTheFifteenBitRange) {
    ResetRandom();
    int low = RandomMax, high = 0;
    for (int i = 0; i < 200000; ++i) {
        int r = Random();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, RandomMax);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    // Over 200000 draws, the values must come within 16 of both ends of the range.
    EXPECT_LT(low, 16);
    EXPECT_GT(high, RandomMax - 16);
}
