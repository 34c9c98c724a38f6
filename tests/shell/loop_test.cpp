#include "program/loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/window.h"
#include "machine/machine_state.h"
#include "shell/window_procedure.h"

namespace {

struct FakeClock final : Clock {
    std::uint32_t now = 1000;
    std::vector<std::uint32_t> sleeps;
    std::uint32_t Now() override { return now; }
    void Sleep(std::uint32_t ms) override {
        sleeps.push_back(ms);
        now += ms;
    }
};

// What the loop called, and hooks the tests use to drive it.
FakeClock clock;
int ticks = 0;
int frames = 0;
int ticksAtLastFrame = 0;
std::vector<int> ticksPerFrame;        // ticks run in the pass of each frame
std::vector<std::string> titles;
std::vector<int> framesAtTitle;
std::function<void()> onTick, onFrame;
std::function<void()> heldPass;  // what the window system runs while it holds the thread

class LoopTest : public testing::Test {
protected:
    void SetUp() override {
        SetClock(&clock);
        clock = FakeClock{};
        ticks = frames = ticksAtLastFrame = 0;
        ticksPerFrame.clear();
        titles.clear();
        framesAtTitle.clear();
        onTick = onFrame = nullptr;
        machine.active = true;
        machine.inputSubsystem = nullptr;
        calls = LoopCalls{};
        calls.tick = [] {
            ++ticks;
            if (onTick) onTick();
        };
        window = {
            TakeWindowMessage,
            [] { return machine.active; },
            [] {},
            [] {
                ticksPerFrame.push_back(ticks - ticksAtLastFrame);
                ticksAtLastFrame = ticks;
                ++frames;
                if (onFrame) onFrame();
            },
            [] {},
            [](const char* text) {
                titles.push_back(text);
                framesAtTitle.push_back(frames);
            },
            [](std::function<void()> pass) { heldPass = std::move(pass); },
        };
    }
    void TearDown() override { SetClock(nullptr); }
    void RunWindowLoop() { RunLoop(calls, &window, pace); }
    LoopCalls calls;
    Window window;
    TickPace pace;
};

TEST_F(LoopTest, EachPassRunsHalfTheWholeTicksPendingRoundedUp) {
    // Milliseconds past the ticked time that each frame leaves for the next pass; -1 leaves
    // the clock alone. The 95 ms stall comes with nothing pending before it.
    const std::vector<int> backlog = {10, 20, 30, 40, 5, 95, -1, -1, -1, -1};
    const std::vector<int> expected = {0, 1, 1, 2, 2, 0, 5, 2, 1, 1, 0};
    const std::uint32_t start = clock.now;
    onFrame = [&] {
        std::size_t k = ticksPerFrame.size() - 1;
        if (k == backlog.size()) {
            PostQuitMessage(0);
        } else if (backlog[k] >= 0) {
            clock.now = start + TickPace::TickLength * ticks + backlog[k];
        }
    };
    RunWindowLoop();
    EXPECT_EQ(ticksPerFrame, expected);
    EXPECT_EQ(pace.ticked, start + TickPace::TickLength * ticks);
}

TEST_F(LoopTest, FrameRateShownAfterEveryHundredPresentedFrames) {
    onFrame = [] {
        clock.now += 5;
        if (frames == 250) PostQuitMessage(0);
    };
    RunWindowLoop();
    const std::vector<std::string> want = {"CorvelaneDBG: fps: 200.000000",
                                           "CorvelaneDBG: fps: 200.000000"};
    EXPECT_EQ(titles, want);
    EXPECT_EQ(framesAtTitle, (std::vector<int>{100, 200}));
}

TEST_F(LoopTest, InactiveWindowSleepsAndKeepsTicking) {
    machine.active = false;
    onTick = [] {
        if (ticks == 10) PostQuitMessage(0);
    };
    RunWindowLoop();
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(titles.empty());
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(clock.sleeps, std::vector<std::uint32_t>(clock.sleeps.size(), 8u));
    // Ten ticks took 100 ms of sleeping, give or take the 8 ms steps: ticks go on at 100
    // per second.
    EXPECT_GE(clock.now - 1000, 100u);
    EXPECT_LE(clock.now - 1000, 116u);
}

TEST_F(LoopTest, CloseDestroysTheWindowAndEndsTheLoopBeforeAnotherTickOrFrame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display";
    RegisterWindowClass("Corvelane", WindowProcedure);
    machine.gameWindow = CreateGameWindow("Corvelane", "CorvelaneDBG", 0, 0, 64, 64);
    ASSERT_NE(machine.gameWindow, nullptr);
    int ticksAtClose = -1;
    onFrame = [&] {
        clock.now += 35;  // always ticks pending at the next pass
        if (frames == 3) {
            PostMessage(machine.gameWindow, MsgClose, 0, 0);
            ticksAtClose = ticks;
        }
    };
    RunWindowLoop();
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(ticks, ticksAtClose);
    // The window is gone: its messages reach no procedure any more.
    Message m{machine.gameWindow, MsgActivate, 0, 0};
    machine.active = true;
    DispatchMessage(&m);
    EXPECT_TRUE(machine.active);
    UnregisterWindowClass("Corvelane");
    machine.gameWindow = nullptr;
}

// While the window system holds the thread in a loop of its own (a window dragged), it runs
// the loop's pass: the ticks due go on, and a frame is drawn; the loop takes it back at the
// end.
TEST_F(LoopTest, TheWindowSystemsOwnLoopRunsTheSamePass) {
    int heldFrames = -1;
    onFrame = [&] {
        if (frames != 3) return;
        ASSERT_TRUE(heldPass);
        clock.now += 30;
        const int before = ticks;
        heldPass();  // inside message dispatch
        EXPECT_EQ(ticks - before, 2);
        heldFrames = frames;
        PostQuitMessage(0);
    };
    RunWindowLoop();
    EXPECT_EQ(heldFrames, 4);
    EXPECT_FALSE(heldPass);
}

// Without a window the first tick runs at once, each next one when due, the waits between
// them go to the activity, and the loop ends as soon as the activity is over.
TEST_F(LoopTest, WithoutAWindowTicksWaitInTheActivityUntilItIsOver) {
    std::vector<std::uint32_t> tickTimes, waits;
    calls.tick = [&] {
        tickTimes.push_back(clock.now);
        ++ticks;
    };
    calls.over = [] { return ticks == 3; };
    calls.wait = [&](std::uint32_t ms) {
        waits.push_back(ms);
        clock.now += ms;
    };
    RunLoop(calls, nullptr, pace);
    EXPECT_EQ(tickTimes, (std::vector<std::uint32_t>{1000, 1010, 1020}));
    EXPECT_EQ(waits, (std::vector<std::uint32_t>{10, 10}));
    EXPECT_TRUE(clock.sleeps.empty());
}

}  // namespace
