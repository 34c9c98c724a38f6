#pragma once

// A joiner's request to the master servers to be introduced to a listed host it cannot reach
// directly. It leaves from the game port (the joiner's link), so that the master tells the
// host the public address the joiner's game datagrams come from; it is asked again every
// AskEveryMs until a master answers, for AskForMs at most. Once introduced, the joiner punches
// towards the host's public address as the host punches towards it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/hole_punches.h"
#include "net/lan_addresses.h"

class IntroductionRequest {
public:
    static constexpr std::uint32_t AskEveryMs = 500;
    static constexpr std::uint32_t AskForMs = 5'000;

    IntroductionRequest(std::vector<LanAddress> masters, const LanAddress& host, SendDatagramFn send);

    // Asks or punches as is due. `nowMs` may wrap.
    void Poll(std::uint32_t nowMs);
    // A datagram of the master protocol that arrived at the game port; false when it is not
    // an introduction to this host from one of the masters.
    bool Take(const LanAddress& from, std::span<const std::uint8_t> bytes, std::uint32_t nowMs);

    bool Introduced() const { return introduced; }
    // True once AskForMs passed without an introduction: no master knows the host, or none answers.
    bool GaveUp(std::uint32_t nowMs) const { return !introduced && started && nowMs - startMs >= AskForMs; }

private:
    std::vector<LanAddress> masters;
    LanAddress host;
    SendDatagramFn send;
    bool started = false, introduced = false;
    std::uint32_t startMs = 0, askedMs = 0;
    HolePunches punches;
};
