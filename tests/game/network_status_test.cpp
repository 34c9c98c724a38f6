// The line about the network game over the picture, with the game's own font (read in the
// build folder): a line too long for the view is drawn smaller and whole.
#include "view/network_status.h"

#include <gtest/gtest.h>

#include <vector>

#include "view/game_font.h"
#include "platform/clock.h"
#include "program/notice.h"
#include "tests/game/overlay_view.h"

namespace {
// The columns of the view that hold pixels of the line's yellow.
std::vector<int> YellowColumns() {
    return overlayview::ColumnsWhere([](int r, int g, int b) { return r > 200 && g > 150 && b < 100; });
}

TEST(NetworkStatus, ShortAndTooLongLinesAreDrawnWholeInsideTheView) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    ASSERT_GT(MeasureText("W", BaseFontHeight).right, 0) << "no font: BORG9.ttf in the working folder";
    const char* lines[] = {"Waiting for Ann", "This host runs another version of Corvelane",
                           "Zachary Quinton-Abernathy was dropped for sending damaged packets"};
    for (const char* line : lines) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawNetworkStatus(line);
        const std::vector<int> columns = YellowColumns();
        ASSERT_FALSE(columns.empty()) << line;
        // Centred, and clear of the view's edges.
        EXPECT_GT(columns.front(), 2) << line;
        EXPECT_LT(columns.back(), overlayview::Width - 3) << line;
        EXPECT_LE(std::abs(columns.front() + columns.back() - overlayview::Width), 8) << line;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    DrawNetworkStatus("");
    EXPECT_TRUE(YellowColumns().empty());
}

struct HandClock : Clock {
    std::uint32_t now = 0;
    std::uint32_t Now() override { return now; }
    void Sleep(std::uint32_t ms) override { now += ms; }
};

// An end said as a notice at the top is not said again in the middle until the notice is gone.
TEST(NetworkStatus, ALineShownAsANoticeWaitsForItToGo) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    ASSERT_GT(MeasureText("W", BaseFontHeight).right, 0) << "no font: BORG9.ttf in the working folder";
    HandClock clock;
    SetClock(&clock);
    testing::internal::CaptureStderr();
    ShowNotice("The host has left", 8);
    testing::internal::GetCapturedStderr();
    struct Case { const char* line; std::uint32_t at; bool drawn; } cases[] = {
        {"The host has left", 0, false},
        {"Waiting for Ann", 0, true},
        {"The host has left", 9000, true},
    };
    for (const Case& c : cases) {
        clock.now = c.at;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        DrawNetworkStatus(c.line);
        EXPECT_EQ(!YellowColumns().empty(), c.drawn) << c.line << " at " << c.at;
    }
    SetClock(nullptr);
}
}  // namespace
