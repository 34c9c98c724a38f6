#include "program/tick_pace.h"

#include <gtest/gtest.h>

namespace {

// The rule every loop shares: half of the whole ticks pending, rounded up; nothing for a
// clock that has not moved on or went back; the same across the clock's wrap-around.
TEST(TickPace, RunsHalfTheWholeTicksPendingRoundedUpAndSaysWhenTheNextIsDue) {
    const struct {
        std::uint32_t ticked, now, due, untilNext;
    } cases[] = {
        {1000, 1000, 0, 10},
        {1000, 1009, 0, 1},
        {1000, 1010, 1, 10},
        {1000, 1025, 1, 0},                 // the next is due already
        {1000, 1030, 2, 0},
        {1000, 1095, 5, 0},
        {1000, 990, 0, 20},                 // a clock read before the last pass
        {0xFFFFFFF6u, 0xFFFFFFFEu, 0, 2},   // just before the wrap-around
        {0xFFFFFFF6u, 14, 1, 0},            // 24 ms across it
        {0xFFFFFFF6u, 0xFFFFFFF6u + 100, 5, 0},
    };
    for (const auto& c : cases) {
        TickPace pace;
        pace.Start(c.ticked);
        EXPECT_EQ(pace.Due(c.now), c.due) << c.ticked << " " << c.now;
        EXPECT_EQ(pace.ticked, c.ticked + c.due * TickPace::TickLength);
        EXPECT_EQ(pace.UntilNext(c.now), c.untilNext) << c.ticked << " " << c.now;
    }
}

}  // namespace
