#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "input/input_subsystem.h"

// The keys of a replay shown in the window: pause, speed and a skip to the next round. They
// are fixed keys, not bindings, chosen clear of the default ones (W, A, S, D, Space and the
// mouse buttons) and of Tab and Escape.
constexpr KeyCode PauseKey = 25;          // P: pause and resume
constexpr KeyCode HalfSpeedKey = 2;       // 1
constexpr KeyCode NormalSpeedKey = 3;     // 2
constexpr KeyCode DoubleSpeedKey = 4;     // 3
constexpr KeyCode FourfoldSpeedKey = 5;   // 4
constexpr KeyCode NextRoundKey = 49;      // N

// The keys as the replay lists them on screen, a line each.
inline constexpr const char* ReplayKeyLines[] = {"P  pause",         "1  half speed",     "2  normal speed",
                                                 "3  double speed",  "4  fourfold speed", "N  next round"};

// How fast a replay shown in the window runs: how many recorded ticks each of the window's
// 10 ms ticks runs. Speed changes only how many run, never which or in what order, so the
// replayed game is the same at every speed.
class ReplayControls {
public:
    // Takes the keys pressed since the last call: `down` answers whether a key is down now.
    void Read(const std::function<bool(KeyCode)>& down);

    // The recorded ticks to run in this window tick: none while paused, one every other
    // window tick at half speed, one, two or four otherwise.
    int TicksNow();

    // A skip asked for runs the ticks as fast as they run until the next round begins.
    bool Skipping() const { return skipping; }
    void SkipDone() { skipping = false; }

    bool Paused() const { return paused; }
    // "" at normal speed, else "paused", "half speed", "double speed" or "fourfold speed".
    const char* State() const;

private:
    bool paused = false;
    bool skipping = false;
    int rate = 2;   // recorded ticks per two window ticks: 1, 2, 4 or 8
    int phase = 0;  // half a tick left over from the window tick before
    std::uint8_t wasDown = 0;  // each key's bit, as last read
};


// The tag a replay shows: "Replay 1:05 / 4:30" for `ticks` played of `length`, without the
// length when it is unknown (0).
std::string ReplayTagText(std::uint32_t ticks, std::uint32_t length);
