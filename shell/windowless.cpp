/*
 * Drives an Activity with no window: Begin, ticks until Over, then End's status. A paced activity
 * waits for the next tick and then runs every tick that is due; an unpaced one ticks back to back.
 */
#include "shell/windowless.h"

#include <cstdio>
#include <string>

#include "platform/clock.h"
#include "shell/activity.h"
#include "shell/tick_pace.h"

int RunWithoutWindow(Activity& activity) {
    std::string error;
    if (!activity.Begin(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    TickPace pace;
    // Starting one tick length in the past makes the first Due count at least one tick.
    pace.Start(TimeMs() - TickPace::TickLength);  // the first tick at once
    while (!activity.Over()) {
        if (!activity.Paced()) {
            activity.Tick();
            continue;
        }
        activity.Wait(pace.UntilNext(TimeMs()));
        // Over is checked between catch-up ticks so that a finished activity gets no further
        // ticks.
        for (std::uint32_t due = pace.Due(TimeMs()); due > 0 && !activity.Over(); --due) activity.Tick();
    }
    return activity.End();
}
