#pragma once

#include <cstdint>
#include <string>

#include "program/view.h"

// One way of running: in the window a game played here, a replay or a network game, one at
// a time (ActivityOwner); without a window a replay as fast as it runs or a dedicated host
// (RunWithoutWindow). It begins after the one before it has ended, runs in the loop
// (RunLoop) while it lasts, and ends once.
class Activity {
public:
    virtual ~Activity() = default;

    // Takes over the game once the activity before has ended. False, with `error` set to
    // one line for standard error, when it cannot run.
    virtual bool Begin(std::string& error) = 0;
    // One tick, after the devices' poll where there are devices.
    virtual void Tick() = 0;
    // Whether nothing more is to run (a replay at its end, a stop asked): the loop ends.
    virtual bool Over() const { return false; }
    // Ticks every 10 ms, or one after another as fast as they run.
    virtual bool Paced() const { return true; }
    // Waits up to `ms` with nothing to do: for the clock, or for what the activity waits on
    // (a link's events), until its next tick is due or the window is shown again.
    virtual void Wait(std::uint32_t ms);
    // Ends the activity (its end line, its files finished, its connections closed) and
    // answers its exit status: 0, or 1 when something it was asked for failed.
    virtual int End() = 0;

    // What this machine shows of the game while the activity runs (whose view, the
    // people's names, where the crosshair stands), for the frame, the display and the
    // sound.
    const View& Shown() const { return view; }

protected:
    View view;
};
