#include "replay/tick_log.h"

#include <gtest/gtest.h>

namespace {

// The lines every way of running prints of the same ticks: a round's end before the tick
// line of the same tick, rounds numbered on from where the log started, and no hash asked
// for when no line needs it.
TEST(TickLog, LinesComeInOneOrderAndRoundsCountOnWithoutLines) {
    const PlayerInput records[1] = {};
    int hashed = 0;
    const auto hash = [&hashed] { return std::uint64_t(++hashed) * 0x1111; };

    TickLog log(2, 10, 3);  // from the state after 10 ticks, 3 rounds over
    EXPECT_TRUE(log.Take(records, false, hash));
    EXPECT_TRUE(log.TakeLines().empty());
    EXPECT_EQ(hashed, 0);
    log.Take(records, true, hash);
    log.Take(records, true, hash);
    const std::vector<HashLine> expected = {
        {HashLine::RoundOver, 4, 12, 0x1111},
        {HashLine::Tick, 0, 12, 0x1111},
        {HashLine::RoundOver, 5, 13, 0x2222},
    };
    EXPECT_EQ(log.TakeLines(), expected);
    EXPECT_EQ(hashed, 2) << "one hash for both lines of a tick";
    EXPECT_EQ(log.Ticks(), 13u);

    TickLog quiet;
    quiet.Take(records, true, hash);
    EXPECT_TRUE(quiet.TakeLines().empty());
    EXPECT_EQ(quiet.Rounds(), 1u);
    EXPECT_EQ(hashed, 2);
    EXPECT_TRUE(quiet.Finish());
}

}  // namespace
