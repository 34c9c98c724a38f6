#include "program/loop.h"

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "program/activity.h"

namespace {

// How long a window that is not shown sleeps between passes.
constexpr std::uint32_t InactiveSleepMs = 8;

// Frames presented since the last frame-rate report, and when that report was.
struct FrameRate {
    std::int32_t frames = 0;
    std::uint32_t since = 0;
};

void ReportFrameRate(const Window& window, FrameRate& rate, std::uint32_t now) {
    double fps = 1000.0 / static_cast<double>(now - rate.since) * rate.frames;
    char title[128];
    std::snprintf(title, sizeof title, "CorvelaneDBG: fps: %f", fps);
    window.setTitle(title);
    rate.frames -= 100;
    rate.since = now;
}

// One pass after the window's messages: the due ticks, each after a poll of the devices,
// then a frame while the window is shown. False when no frame was drawn.
bool Pass(const LoopCalls& calls, const Window* window, TickPace& pace, FrameRate& rate) {
    const std::uint32_t now = TimeMs();
    for (std::uint32_t due = pace.Due(now); due > 0 && !calls.over(); --due) {
        if (window) window->poll();
        calls.tick();
    }
    if (calls.over() || !window || !window->active()) return false;
    if (rate.frames >= 100) ReportFrameRate(*window, rate, now);
    window->drawFrame();
    window->present();
    ++rate.frames;
    return true;
}

}  // namespace

void RunLoop(const LoopCalls& calls, const Window* window, TickPace& pace) {
    FrameRate rate;
    rate.since = TimeMs();
    pace.Start(window ? rate.since : rate.since - TickPace::TickLength);
    // While the window system holds the thread in a loop of its own (a window dragged), it
    // runs the same pass, so that the game's clock and its network links go on.
    if (window && window->holdPass) window->holdPass([&] { Pass(calls, window, pace, rate); });
    bool quit = false;
    while (!quit && !calls.over()) {
        // The whole queue is drained, one message per pass, before any tick or frame.
        if (window && window->takeMessage(quit)) continue;
        if (!calls.paced()) {
            calls.tick();
            continue;
        }
        // Nothing drawn: the window is not shown, or there is none; nothing to do until
        // the next tick is due.
        if (!Pass(calls, window, pace, rate) && !calls.over())
            calls.wait(window ? InactiveSleepMs : pace.UntilNext(TimeMs()));
    }
    if (window && window->holdPass) window->holdPass(nullptr);
}

LoopCalls CallsOf(Activity& activity) {
    return LoopCalls{
        [&activity] { activity.Tick(); },
        [&activity] { return activity.Over(); },
        [&activity] { return activity.Paced(); },
        [&activity](std::uint32_t ms) { activity.Wait(ms); },
    };
}

int RunWithoutWindow(Activity& activity) {
    std::string error;
    if (!activity.Begin(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    TickPace pace;
    RunLoop(CallsOf(activity), nullptr, pace);
    return activity.End();
}
