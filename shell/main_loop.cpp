#include "shell/main_loop.h"

#include <cstdio>

#include "input/input_subsystem.h"
#include "platform/clock.h"
#include "shell/shell_state.h"

namespace {

// Runs the ticks due at `now`, each after a poll of the devices.
void CatchUp(const LoopCalls& calls, std::uint32_t now) {
    for (std::uint32_t due = tickPace.Due(now); due > 0; --due) {
        if (inputSubsystem) inputSubsystem->Poll();
        calls.tick();
    }
}

void ReportFrameRate(const LoopCalls& calls, std::uint32_t now) {
    double fps = 1000.0 / static_cast<double>(now - lastFpsTime) * frameCount;
    char title[128];
    std::snprintf(title, sizeof title, "CorvelaneDBG: fps: %f", fps);
    calls.setTitle(title);
    frameCount -= 100;
    lastFpsTime = now;
}

}  // namespace

void MainLoop(const LoopCalls& calls) {
    lastFpsTime = TimeMs();
    tickPace.Start(lastFpsTime);
    Message msg;
    PeekMessage(&msg, false);
    while (msg.id != MsgQuit) {
        // The whole queue is drained, one message per pass, before any tick or frame.
        if (PeekMessage(&msg, true)) {
            DispatchMessage(&msg);
            continue;
        }
        std::uint32_t now = TimeMs();
        CatchUp(calls, now);
        if (!active) {
            SleepMs(8);
            continue;
        }
        if (frameCount >= 100) ReportFrameRate(calls, now);
        calls.drawFrame();
        calls.present();
        ++frameCount;
    }
}
