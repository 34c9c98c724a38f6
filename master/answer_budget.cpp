/*
 * Counts datagrams per address slot and starts a slot's count again whenever a new whole second of
 * nowMs reaches it.
 */
#include "master/answer_budget.h"

#include <array>

bool AnswerBudget::Spend(std::uint32_t ipv4, std::uint64_t nowMs) {
    const std::array<std::uint8_t, 4> bytes{std::uint8_t(ipv4), std::uint8_t(ipv4 >> 8), std::uint8_t(ipv4 >> 16),
                                            std::uint8_t(ipv4 >> 24)};
    Slot& slot = slots[SipHash(key, bytes) % slots.size()];
    const std::uint64_t second = nowMs / 1000;
    // Example: 5,999 ms and 6,000 ms fall in seconds 5 and 6, so the second datagram finds a fresh
    // count of zero.
    if (slot.second != second) slot = Slot{second, 0};
    if (slot.sent >= PerSecond) return false;
    ++slot.sent;
    return true;
}
