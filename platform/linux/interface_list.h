#pragma once

#include <cstdint>
#include <vector>

struct ifaddrs;

// LocalBroadcastIpv4 and LocalIpv4 over a list as getifaddrs gives it.
std::vector<std::uint32_t> BroadcastIpv4Of(const ifaddrs* interfaces);
std::vector<std::uint32_t> OwnIpv4Of(const ifaddrs* interfaces);
