#pragma once

#include <cstdint>
#include <string>

#include "shell/command_line.h"
#include "view/view.h"

// One way of running: in the window a game played here, a replay or a network game, one at
// a time (ActivityOwner); without a window a replay as fast as it runs or a dedicated host
// (RunWithoutWindow). It begins after the one before it has ended, ticks every 10 ms while
// it runs, and ends once.
class Activity {
public:
    virtual ~Activity() = default;

    // Takes over the game once the activity before has ended. False, with `error` set to
    // one line for standard error, when it cannot run.
    virtual bool Begin(std::string& error) = 0;
    // One tick, after the input subsystem's Poll.
    virtual void Tick() = 0;
    // What the activity draws over the game's frame, before the notices.
    virtual void DrawOver() const {}
    // A host gathering people starts with those in now. False when this is no such host.
    virtual bool StartNow() { return false; }
    // Without a window: whether nothing more is to run (a replay at its end, a stop asked).
    virtual bool Over() const { return false; }
    // Without a window: ticks every 10 ms, or one after another as fast as they run.
    virtual bool Paced() const { return true; }
    // Without a window: waits up to `ms` for what the activity waits on (the clock, or a
    // link's events) until its next tick is due.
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

// What to run next, asked on the command line or in the Net game menus.
struct Command {
    enum class Kind {
        None,     // nothing
        Play,     // a game of this machine's one person, recorded as `line.record` asks
        Replay,   // the replay `line.replay` names
        Network,  // host or join as `line` says
        Start,    // the hosted game starts with the people in
    };
    Kind kind = Kind::None;
    CommandLine line;  // the options of what is asked
};

// The command a command line of a window game gives.
Command CommandFrom(const CommandLine& line);
