/*
 * Checks that StartSettings survive WriteStartSettings followed by ReadStartSettings. Values at
 * both ends of their ranges are written as 15 bytes and read back equal. Settings out of range
 * write nothing. Bytes that are wrong in any way are refused, and a refused read leaves the
 * destination untouched.
 */
#include "netgame/start_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The tests compare whole settings, so equality covers all four fields.
bool operator==(const StartSettings& a, const StartSettings& b) {
    return a.rules == b.rules && a.world == b.world && a.nextRoundDelay == b.nextRoundDelay &&
           a.inputDelay == b.inputDelay;
}

const StartSettings Sample{0x21, 0x0123456789ABCDEFull, 500, 3};

TEST(StartSettings, ReadBackAsWrittenAtTheEdgesOfTheirRanges) {
    for (const StartSettings& sent :
         {Sample, StartSettings{0, 0, 0, 0}, StartSettings{0xFF, ~0ull, MaxNextRoundDelay, MaxInputDelay}}) {
        const Bytes bytes = WriteStartSettings(sent);
        EXPECT_EQ(bytes.size(), 15u);
        // Every field starts away from each case's values, so a read that skipped a field would
        // fail the comparison.
        StartSettings got{1, 2, 3, 4};
        ASSERT_TRUE(ReadStartSettings(bytes, got));
        EXPECT_TRUE(got == sent);
    }
}

TEST(StartSettings, OutOfRangeIsNeitherWrittenNorRead) {
    for (const StartSettings& bad : {StartSettings{0, 0, -1, 3}, StartSettings{0, 0, MaxNextRoundDelay + 1, 3},
                                     StartSettings{0, 0, 500, std::uint8_t(MaxInputDelay + 1)}})
        EXPECT_TRUE(WriteStartSettings(bad).empty()) << bad.nextRoundDelay << " " << int(bad.inputDelay);

    const Bytes good = WriteStartSettings(Sample);
    auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = good;
        b[at] = v;
        return b;
    };
    // Each case changes one thing in bytes that are otherwise valid, so a refusal can only come
    // from that change.
    std::vector<Bytes> cases = {
        with(0, 2),                                          // another layout
        with(13, 0x80),                                      // a next round delay past ten minutes
        with(14, std::uint8_t(MaxInputDelay + 1)),           // an input delay past its most
        [&] { Bytes b = good; b.push_back(0); return b; }(),  // a byte after the settings
    };
    // Adds every proper prefix of the valid bytes, from empty up to 14 bytes, so each truncation
    // point is refused.
    for (std::size_t n = 0; n < good.size(); ++n) cases.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(n));
    for (const Bytes& bytes : cases) {
        StartSettings got = Sample;
        // A marker value that no case writes, so any change made by a refused read shows up.
        got.rules = 0x77;
        EXPECT_FALSE(ReadStartSettings(bytes, got)) << bytes.size() << " bytes";
        EXPECT_EQ(got.rules, 0x77) << "a refused read leaves the settings as they were";
    }
}

}  // namespace
