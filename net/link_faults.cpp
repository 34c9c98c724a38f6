/*
 * Draws each datagram's fate from a splitmix64 stream seeded by the link's seed. Schedule draws
 * loss first, then an arrival, then duplication and a second arrival. How many numbers a datagram
 * uses depends on its outcome, so the same sends replayed reproduce the same fates.
 */
#include "net/link_faults.h"

#include <algorithm>

FaultSchedule::FaultSchedule(const LinkFaults& f) : faults(f), state(f.seed * 0x9E3779B97F4A7C15ull + 1) {}

// splitmix64: the same sequence on every machine and library.
double FaultSchedule::Uniform() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return double(z >> 11) * (1.0 / 9007199254740992.0);
}

double FaultSchedule::Arrival(double nowMs) {
    // Jitter spreads the delay evenly either way; e.g. delayMs 50 and jitterMs 10 give 40 to 60
    // ms, and the sum is clamped at zero below.
    double delay = faults.delayMs + (Uniform() * 2 - 1) * faults.jitterMs;
    if (Uniform() < faults.reorder) delay += 5 + Uniform() * 20;
    return nowMs + std::max(0.0, delay);
}

int FaultSchedule::Schedule(double nowMs, std::array<double, 2>& arrivals) {
    if (Uniform() < faults.loss) return 0;
    arrivals[0] = Arrival(nowMs);
    if (Uniform() >= faults.duplicate) return 1;
    arrivals[1] = Arrival(nowMs);
    return 2;
}
