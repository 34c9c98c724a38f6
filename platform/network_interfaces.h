#pragma once

#include <cstdint>
#include <vector>

// The broadcast address of every IPv4 network of this machine that is up and can
// broadcast (the loopback and point-to-point links cannot), each once, in the system's
// order, as a.b.c.d in one number: (a << 24) | (b << 16) | (c << 8) | d. None when the
// networks cannot be listed.
std::vector<std::uint32_t> LocalBroadcastIpv4();

// The IPv4 address of this machine on each of those networks, each once, in the same order:
// where others on the local network reach it.
std::vector<std::uint32_t> LocalIpv4();
