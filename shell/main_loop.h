#pragma once

// The fixed-step main loop: drains the window messages, runs the due 10 ms ticks (by the
// catch-up rule of TickPace), and while the window is active draws and presents a
// frame, showing the frame rate in the title every 100 frames. Returns when the quit
// message arrives.
void MainLoop();

// What a pass calls out to besides input polling. The program uses the real ones; tests
// put counting functions in place.
struct LoopCalls {
    void (*tick)();                     // one simulation tick
    void (*drawFrame)();                // draw the frame
    void (*present)();                  // show it
    void (*setTitle)(const char* text); // the window title
};
extern LoopCalls loopCalls;
