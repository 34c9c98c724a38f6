#pragma once

// Datagrams a machine sends from its game port to a peer a master introduced, for a few
// seconds: its own router then takes the peer's datagrams as answers and lets them in.

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "net/lan_addresses.h"

// How a datagram leaves from the game port.
using SendDatagramFn = std::function<void(const LanAddress& to, std::span<const std::uint8_t> bytes)>;

class HolePunches {
public:
    static constexpr std::uint32_t EveryMs = 100;
    static constexpr std::uint32_t ForMs = 3000;
    // Peers punched towards at once; a new one takes the place of the oldest.
    static constexpr std::size_t MaxPeers = 8;

    // Starts punching towards `to` (again, for a peer already punched towards).
    void Add(const LanAddress& to, std::uint32_t nowMs);
    // Sends every peer whose turn it is a datagram, and forgets those punched for ForMs.
    void Poll(std::uint32_t nowMs, const SendDatagramFn& send);
    std::size_t Peers() const { return peers.size(); }

private:
    struct Peer {
        LanAddress to;
        std::uint32_t startMs = 0;
        std::uint32_t sentMs = 0;
        bool sent = false;
    };
    std::vector<Peer> peers;
};
