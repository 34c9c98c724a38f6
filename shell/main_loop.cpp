#include "shell/main_loop.h"

#include <cstdio>

#include "input/input_subsystem.h"
#include "platform/clock.h"
#include "platform/glcontext.h"
#include "shell/draw_frame.h"
#include "shell/local_tick.h"
#include "shell/notice.h"
#include "shell/shell_state.h"
#include "shell/video_mode.h"

LoopCalls loopCalls = {
    LocalTick,
    [] {
        ClearBars();
        DrawFrame(*machineGame);
        DrawNotices();
    },
    [] { SwapBuffers(gameWindow); },
    [](const char* text) { SetWindowTitle(gameWindow, text); },
};

namespace {

// Runs half of the whole ticks pending at `now`, rounded up: the bound is read afresh
// after every tick, and each tick both advances lastTickTime and counts.
void CatchUp(std::uint32_t now) {
    // The difference is taken as signed so that the clock wrapping around (after about
    // 49.7 days) does not stop the ticks.
    if (static_cast<std::int32_t>(now - lastTickTime) <= 0) return;
    for (std::uint32_t i = 0; i < (now - lastTickTime) / TickLength; ++i) {
        lastTickTime += TickLength;
        if (inputSubsystem) inputSubsystem->Poll();
        loopCalls.tick();
    }
}

void ReportFrameRate(std::uint32_t now) {
    double fps = 1000.0 / static_cast<double>(now - lastFpsTime) * frameCount;
    char title[128];
    std::snprintf(title, sizeof title, "CorvelaneDBG: fps: %f", fps);
    loopCalls.setTitle(title);
    frameCount -= 100;
    lastFpsTime = now;
}

}  // namespace

void MainLoop() {
    lastTickTime = lastFpsTime = TimeMs();
    Message msg;
    PeekMessage(&msg, false);
    while (msg.id != MsgQuit) {
        // The whole queue is drained, one message per pass, before any tick or frame.
        if (PeekMessage(&msg, true)) {
            DispatchMessage(&msg);
            continue;
        }
        std::uint32_t now = TimeMs();
        CatchUp(now);
        if (!active) {
            SleepMs(8);
            continue;
        }
        if (frameCount >= 100) ReportFrameRate(now);
        loopCalls.drawFrame();
        loopCalls.present();
        ++frameCount;
    }
}
