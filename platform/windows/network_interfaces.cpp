/*
 * Lists the machine's own IPv4 addresses, or the broadcast address of each one's network, from the
 * adapter table that GetAdaptersAddresses fills. Adapters that are down, loopback, PPP or tunnel
 * are skipped, and each value appears once.
 */
#include "platform/windows/win32.h"

#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <vector>

#include "platform/network_interfaces.h"
#include "platform/windows/adapter_list.h"

namespace {
std::vector<std::uint32_t> Ipv4Of(const IP_ADAPTER_ADDRESSES* adapters, bool broadcasts) {
    std::vector<std::uint32_t> found;
    for (const IP_ADAPTER_ADDRESSES* a = adapters; a; a = a->Next) {
        if (a->OperStatus != IfOperStatusUp || a->IfType == IF_TYPE_SOFTWARE_LOOPBACK ||
            a->IfType == IF_TYPE_PPP || a->IfType == IF_TYPE_TUNNEL)
            continue;
        for (const IP_ADAPTER_UNICAST_ADDRESS* u = a->FirstUnicastAddress; u; u = u->Next) {
            const sockaddr* own = u->Address.lpSockaddr;
            // Only prefix lengths 1 to 30 are used: 31 and 32 leave no host bits for a broadcast,
            // and 0 would give the all-ones address.
            if (!own || own->sa_family != AF_INET || u->OnLinkPrefixLength == 0 || u->OnLinkPrefixLength > 30)
                continue;
            const std::uint32_t ipv4 = ntohl(reinterpret_cast<const sockaddr_in*>(own)->sin_addr.s_addr);
            const std::uint32_t wanted = broadcasts ? ipv4 | (0xFFFFFFFFu >> u->OnLinkPrefixLength) : ipv4;
            if (std::find(found.begin(), found.end(), wanted) == found.end()) found.push_back(wanted);
        }
    }
    return found;
}

std::vector<std::uint32_t> LocalIpv4Of(bool broadcasts) {
    const ULONG flags = GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    // Starts at 16 KiB. On ERROR_BUFFER_OVERFLOW, size holds the length needed and the buffer
    // grows to it.
    std::vector<unsigned char> buffer(16 * 1024);
    // The table may grow between the two calls: a few tries, each with the size asked for.
    for (int tries = 0; tries < 4; ++tries) {
        ULONG size = ULONG(buffer.size());
        auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data());
        const ULONG result = GetAdaptersAddresses(AF_INET, flags, nullptr, adapters, &size);
        if (result == ERROR_SUCCESS) return Ipv4Of(adapters, broadcasts);
        if (result != ERROR_BUFFER_OVERFLOW) return {};
        buffer.resize(size);
    }
    // After four overflows in a row the lookup gives up with an empty list, as it does at once for
    // any other error.
    return {};
}
}  // namespace

std::vector<std::uint32_t> BroadcastIpv4Of(const IP_ADAPTER_ADDRESSES* adapters) { return Ipv4Of(adapters, true); }
std::vector<std::uint32_t> OwnIpv4Of(const IP_ADAPTER_ADDRESSES* adapters) { return Ipv4Of(adapters, false); }
std::vector<std::uint32_t> LocalBroadcastIpv4() { return LocalIpv4Of(true); }
std::vector<std::uint32_t> LocalIpv4() { return LocalIpv4Of(false); }
