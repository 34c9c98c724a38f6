#pragma once

#include <cstdint>
#include <vector>

struct _IP_ADAPTER_ADDRESSES_LH;

// LocalBroadcastIpv4 over the adapters' table as GetAdaptersAddresses gives it: each
// IPv4 address of an adapter that is up, and neither the loopback nor a point-to-point
// link, with every host bit of its network set.
std::vector<std::uint32_t> BroadcastIpv4Of(const _IP_ADAPTER_ADDRESSES_LH* adapters);
// LocalIpv4 over the same table: each such address itself.
std::vector<std::uint32_t> OwnIpv4Of(const _IP_ADAPTER_ADDRESSES_LH* adapters);
