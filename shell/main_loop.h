#pragma once

#include <functional>

#include "shell/tick_pace.h"

// What a pass of the main loop calls out to besides input polling: the activity owner's
// calls in the program, counting functions in tests.
struct LoopCalls {
    std::function<void()> tick;                     // one simulation tick
    std::function<void()> drawFrame;                // draw the frame
    std::function<void()> present;                  // show it
    std::function<void(const char* text)> setTitle; // the window title
};

// The fixed-step main loop: drains the window messages, runs the due 10 ms ticks (by the
// catch-up rule of `pace`, started when the loop starts), and while the window is active draws and presents a
// frame, showing the frame rate in the title every 100 frames. Returns when the quit
// message arrives.
void MainLoop(const LoopCalls& calls, TickPace& pace);
