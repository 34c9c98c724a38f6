#pragma once

class Activity;

// The loop without a window, of a headless replay and of a dedicated host: begins the
// activity, runs its ticks until it is over (10 ms each by TickPace's catch-up rule, waiting
// in the activity until the next is due, or one after another as fast as they run), and
// ends it. Answers its exit status; 1, after one line on standard error, when it cannot
// begin.
int RunWithoutWindow(Activity& activity);
