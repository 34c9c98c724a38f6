#pragma once

#include <cstdint>

// Milliseconds and sleeping. The main loop and anything else that reads time goes
// through these two functions, so tests can put a clock of their own in place.
struct Clock {
    virtual std::uint32_t Now() = 0;
    virtual void Sleep(std::uint32_t ms) = 0;

protected:
    ~Clock() = default;
};

// Milliseconds since start-up, wrapping at 2^32.
std::uint32_t TimeMs();
void SleepMs(std::uint32_t ms);

// Replaces the system clock; null puts it back. The caller keeps ownership.
void SetClock(Clock* clock);

// The system's steady clock in nanoseconds, for measuring how long a piece of work took
// (statistics a benchmark reads). Never replaced by SetClock; nothing waits by it.
std::uint64_t WorkNs();
