#pragma once

#include <cstdint>

#include "master/siphash.h"
#include "net/lan_addresses.h"

// The numbers a host must return from the address it was sent one to, before it is listed.
// Each is the keyed hash of the address and the period of time it was made in, so the master
// keeps nothing for a heartbeat: it makes the number again to check it. A number holds for
// the period it was made in and the next one.
class Challenges {
public:
    static constexpr std::uint64_t PeriodMs = 30'000;

    explicit Challenges(const SipKey& key) : key(key) {}

    // The number for `to`, now.
    std::uint64_t For(const LanAddress& to, std::uint64_t nowMs) const;
    // Whether `challenge` was made for `from` in this period or the one before.
    bool Holds(const LanAddress& from, std::uint64_t challenge, std::uint64_t nowMs) const;

private:
    std::uint64_t Make(const LanAddress& to, std::uint64_t period) const;

    SipKey key;
};
