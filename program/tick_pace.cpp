/*
 * Turns elapsed clock time into ticks to run and time to wait.
 */
#include "program/tick_pace.h"

std::uint32_t TickPace::Due(std::uint32_t now) {
    const std::int32_t pending = static_cast<std::int32_t>(now - ticked);
    if (pending <= 0) return 0;
    // Example: 35 ms pending is 3 whole ticks, (3+1)/2 = 2 run, and 15 ms stays pending; under 10
    // ms runs none.
    const std::uint32_t due = (std::uint32_t(pending) / TickLength + 1) / 2;
    ticked += due * TickLength;
    return due;
}

std::uint32_t TickPace::UntilNext(std::uint32_t now) const {
    const std::int32_t left = static_cast<std::int32_t>(ticked + TickLength - now);
    return left > 0 ? std::uint32_t(left) : 0;
}
