#pragma once

#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "program/tick_pace.h"

class Activity;

// The window a loop serves, when it has one: its messages, whether it is shown, the
// devices polled before each tick, and its frames.
struct Window {
    // Takes one message from the window's queue and handles it: true when there was one,
    // with `quit` set once it was the quit message.
    std::function<bool(bool& quit)> takeMessage;
    std::function<bool()> active;                   // frames are drawn while it is active
    std::function<void()> poll;                     // the devices, before each tick
    std::function<void()> drawFrame;                // draw the frame
    std::function<void()> present;                  // show it
    std::function<void(const char* text)> setTitle; // the window's title
    // The window system may hold the thread in a loop of its own (on Windows while the
    // window is dragged): the loop hands over its pass to run meanwhile, and takes it back
    // (null) when it ends. Empty where the window has no such loop.
    std::function<void(std::function<void()> pass)> holdPass;
};

// What the loop runs.
struct LoopCalls {
    std::function<void()> tick;                      // one simulation tick
    std::function<bool()> over = [] { return false; };  // nothing more to run: the loop ends
    // Ticks every 10 ms by the catch-up rule of the pace; otherwise one after another, as
    // fast as they run.
    std::function<bool()> paced = [] { return true; };
    // Nothing to do for `ms` (nothing due, or the window is not shown): waits up to that
    // long, for the clock or for what the activity waits on.
    std::function<void(std::uint32_t ms)> wait = SleepMs;
};

// The one loop of every program, with a window or without: runs the due 10 ms ticks (by
// the catch-up rule of `pace`, started when the loop starts), and with a window drains its
// messages first, one a pass, and while it is active draws and presents a frame, showing
// the frame rate in the title every 100 frames; while it is not, or without a window, waits
// until the next tick is due (8 ms at a time with a window). Returns when the activity is
// over or the window's quit message has come. Without a window the first tick is due at
// once, with one a tick after the start.
void RunLoop(const LoopCalls& calls, const Window* window, TickPace& pace);

// The loop's calls for one activity: its ticks, its end and its waits.
LoopCalls CallsOf(Activity& activity);

// A run without a window (a headless replay, a dedicated host): begins the activity, runs
// it in the loop until it is over, and ends it. Answers its exit status; 1, after one line
// on standard error, when it cannot begin.
int RunWithoutWindow(Activity& activity);
