/*
 * Makes challenge numbers by hashing the address with the current 30-second period, and checks
 * them by making them again for the current period and the one before.
 */
#include "master/challenges.h"

#include <array>

std::uint64_t Challenges::Make(const LanAddress& to, std::uint64_t period) const {
    std::array<std::uint8_t, 14> bytes{};
    for (int i = 0; i < 4; ++i) bytes[std::size_t(i)] = std::uint8_t(to.ipv4 >> (8 * i));
    for (int i = 0; i < 2; ++i) bytes[std::size_t(4 + i)] = std::uint8_t(to.port >> (8 * i));
    for (int i = 0; i < 8; ++i) bytes[std::size_t(6 + i)] = std::uint8_t(period >> (8 * i));
    return SipHash(key, bytes);
}

std::uint64_t Challenges::For(const LanAddress& to, std::uint64_t nowMs) const { return Make(to, nowMs / PeriodMs); }

bool Challenges::Holds(const LanAddress& from, std::uint64_t challenge, std::uint64_t nowMs) const {
    const std::uint64_t period = nowMs / PeriodMs;
    // The period > 0 test stops period 0 from wrapping to the largest value. A number made at
    // 59,000 ms (period 1) still holds at 89,999 ms (period 2), but not at 90,000 ms.
    return challenge == Make(from, period) || (period > 0 && challenge == Make(from, period - 1));
}
