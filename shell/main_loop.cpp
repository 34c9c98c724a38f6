#include "shell/main_loop.h"

#include <cstdint>
#include <cstdio>

#include "input/input_subsystem.h"
#include "platform/clock.h"
#include "machine/machine_state.h"

namespace {

// Frames presented since the last frame-rate report, and when that report was.
struct FrameRate {
    std::int32_t frames = 0;
    std::uint32_t since = 0;
};

// Runs the ticks due at `now`, each after a poll of the devices.
void CatchUp(const LoopCalls& calls, TickPace& pace, std::uint32_t now) {
    for (std::uint32_t due = pace.Due(now); due > 0; --due) {
        if (machine.inputSubsystem) machine.inputSubsystem->Poll();
        calls.tick();
    }
}

void ReportFrameRate(const LoopCalls& calls, FrameRate& rate, std::uint32_t now) {
    double fps = 1000.0 / static_cast<double>(now - rate.since) * rate.frames;
    char title[128];
    std::snprintf(title, sizeof title, "CorvelaneDBG: fps: %f", fps);
    calls.setTitle(title);
    rate.frames -= 100;
    rate.since = now;
}

// The due ticks, then a frame while the window is active; false when inactive.
bool Pass(const LoopCalls& calls, TickPace& pace, FrameRate& rate) {
    std::uint32_t now = TimeMs();
    CatchUp(calls, pace, now);
    if (!machine.active) return false;
    if (rate.frames >= 100) ReportFrameRate(calls, rate, now);
    calls.drawFrame();
    calls.present();
    ++rate.frames;
    return true;
}

}  // namespace

void MainLoop(const LoopCalls& calls, TickPace& pace) {
    FrameRate rate;
    rate.since = TimeMs();
    pace.Start(rate.since);
    // While the window system holds the thread in a loop of its own (a window dragged), it
    // runs the same pass, so that the game's clock and its network links go on.
    SetModalLoopPass([&] { Pass(calls, pace, rate); });
    Message msg;
    PeekMessage(&msg, false);
    while (msg.id != MsgQuit) {
        // The whole queue is drained, one message per pass, before any tick or frame.
        if (PeekMessage(&msg, true)) {
            DispatchMessage(&msg);
            continue;
        }
        if (!Pass(calls, pace, rate)) SleepMs(8);
    }
    SetModalLoopPass(nullptr);
}
