/*
 * Routes time and sleeping through a replaceable Clock pointer that starts at a system clock.
 * WorkNs reads std::chrono's steady clock directly.
 */
#include "platform/clock.h"

#include <chrono>

#include "platform/system_clock.h"

namespace {

struct SystemClock final : Clock {
    std::uint32_t Now() override { return SystemTimeMs(); }
    void Sleep(std::uint32_t ms) override { SystemSleepMs(ms); }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

std::uint32_t TimeMs() {
    return current->Now();
}

void SleepMs(std::uint32_t ms) {
    current->Sleep(ms);
}

void SetClock(Clock* clock) {
    // Null falls back to the system clock, so `current` is never null.
    current = clock ? clock : &systemClock;
}

std::uint64_t WorkNs() {
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
