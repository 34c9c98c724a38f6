#pragma once

#include <cstdint>
#include <vector>

#include "master/siphash.h"

// How many datagrams the master may send one IPv4 address in a second. The counts live in a
// fixed table, each address in the slot its keyed hash chooses, so that no sender, however
// many addresses it forges, makes the table grow; addresses that share a slot share its
// count, and nobody without the key can choose whose slot they share.
class AnswerBudget {
public:
    static constexpr std::uint32_t PerSecond = 20;
    static constexpr std::size_t Slots = 4096;

    explicit AnswerBudget(const SipKey& key) : key(key), slots(Slots) {}

    // True, counting it, when one more datagram may go to `ipv4` in the second of `nowMs`.
    bool Spend(std::uint32_t ipv4, std::uint64_t nowMs);

private:
    struct Slot {
        std::uint64_t second = 0;
        std::uint32_t sent = 0;
    };

    SipKey key;
    std::vector<Slot> slots;
};
