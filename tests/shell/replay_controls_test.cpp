// The keys of a replay shown in the window: how many recorded ticks each window tick runs,
// what the tag says, and that a key held down acts once.
#include "shell/replay_controls.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Presses each key in turn (down for one read, then up), then counts the ticks of
// `windowTicks` window ticks.
int TicksAfter(ReplayControls& controls, const std::vector<KeyCode>& keys, int windowTicks) {
    for (KeyCode key : keys) {
        controls.Read([key](KeyCode k) { return k == key; });
        controls.Read([](KeyCode) { return false; });
    }
    int ticks = 0;
    for (int t = 0; t < windowTicks; ++t) ticks += controls.TicksNow();
    return ticks;
}

TEST(ReplayControls, SpeedAndPauseSetTheTicksOfEachWindowTick) {
    struct Case {
        const char* what;
        std::vector<KeyCode> keys;
        int ticks;  // in 10 window ticks
        const char* state;
    };
    const std::vector<Case> cases = {
        {"normal", {}, 10, ""},
        {"half", {HalfSpeedKey}, 5, "half speed"},
        {"double", {DoubleSpeedKey}, 20, "double speed"},
        {"fourfold", {FourfoldSpeedKey}, 40, "fourfold speed"},
        {"back to normal", {FourfoldSpeedKey, NormalSpeedKey}, 10, ""},
        {"paused", {PauseKey}, 0, "paused"},
        {"paused, the speed chosen meanwhile", {PauseKey, DoubleSpeedKey}, 0, "paused"},
        {"resumed at that speed", {PauseKey, DoubleSpeedKey, PauseKey}, 20, "double speed"},
        {"a key of the game's", {17, 57, 259}, 10, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ReplayControls controls;
        EXPECT_EQ(TicksAfter(controls, c.keys, 10), c.ticks);
        EXPECT_STREQ(controls.State(), c.state);
        EXPECT_FALSE(controls.Skipping());
    }
}

TEST(ReplayControls, AKeyHeldActsOnceAndASkipLastsUntilDone) {
    ReplayControls controls;
    for (int t = 0; t < 5; ++t) controls.Read([](KeyCode k) { return k == PauseKey || k == NextRoundKey; });
    EXPECT_TRUE(controls.Paused());
    EXPECT_TRUE(controls.Skipping());
    controls.Read([](KeyCode) { return false; });
    EXPECT_TRUE(controls.Skipping());
    controls.SkipDone();
    EXPECT_FALSE(controls.Skipping());
    EXPECT_TRUE(controls.Paused());
}

TEST(ReplayControls, TheTagSaysTimePlayedAndLength) {
    const struct {
        std::uint32_t ticks, length;
        const char* text;
    } cases[] = {
        {0, 0, "Replay 0:00"},
        {6599, 30000, "Replay 1:05 / 5:00"},
        {360000, 8640000, "Replay 1:00:00 / 24:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReplayTagText(c.ticks, c.length), c.text);
}

}  // namespace
