#pragma once

// The imperfect link of the in-process network tests: the faults they use, and when the
// copies of one send arrive.

#include <algorithm>
#include <array>
#include <cstdint>

#include "net/link_faults.h"

// 100 ms round trip, ±20 ms jitter, 5 % loss, some duplicates and reordering.
inline LinkFaults BadLink(std::uint64_t seed) {
    LinkFaults f;
    f.delayMs = 50;
    f.jitterMs = 20;
    f.loss = 0.05;
    f.duplicate = 0.02;
    f.reorder = 0.02;
    f.seed = seed;
    return f;
}

// Fills `at` with the arrival times of a send at `now` and returns how many arrive (0 to 2).
// A reliable send always arrives once: a lost one is sent again a round trip later until
// one gets through, and it never overtakes the reliable send before it (`lastReliable`, the
// arrival of that one on the same link).
inline int ScheduleSend(FaultSchedule& link, double now, bool reliable, double& lastReliable,
                        std::array<double, 2>& at) {
    int n = link.Schedule(now, at);
    if (!reliable) return n;
    double retry = 0;
    while (n == 0) {
        retry += 100;
        n = link.Schedule(now, at);
    }
    at[0] = lastReliable = std::max(lastReliable, at[0] + retry);
    return 1;
}
