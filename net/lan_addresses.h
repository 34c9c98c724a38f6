#pragma once

// Where a machine looking for games on the local network sends its queries: the addresses
// it was given, or else the broadcast address of each local IPv4 network.

#include <cstdint>
#include <string>
#include <vector>

#include "net/lan_discovery.h"

struct LanAddress {
    std::uint32_t ipv4 = 0;  // a.b.c.d as (a << 24) | (b << 16) | (c << 8) | d
    std::uint16_t port = 0;

    bool operator==(const LanAddress&) const = default;
};

// "A.B.C.D" (at `defaultPort`) or "A.B.C.D:PORT" with a port from 1 to 65535. False with
// `error` set for anything else: names are not looked up.
bool ParseLanAddress(const std::string& text, LanAddress& out, std::string& error,
                     std::uint16_t defaultPort = DefaultGamePort);
// "A.B.C.D:PORT".
std::string FormatLanAddress(const LanAddress&);
// "A.B.C.D".
std::string FormatIpv4(std::uint32_t ipv4);
bool IsLoopback(const LanAddress&);

// The broadcast address of every IPv4 network of this machine that is up and can
// broadcast, at the default game port, each once; none when they cannot be listed.
std::vector<LanAddress> LocalBroadcastAddresses();

// Where queries go: the addresses given, or this machine's broadcast addresses when none
// was given.
std::vector<LanAddress> QueryAddresses(const std::vector<LanAddress>& given);
