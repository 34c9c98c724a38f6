/*
 * Lists the IPv4 addresses of local broadcast-capable interfaces, as either their broadcast
 * addresses or the machine's own, in host byte order. Ipv4Of filters a getifaddrs list;
 * LocalIpv4Of fetches and frees the system's list around it, while BroadcastIpv4Of and OwnIpv4Of
 * take a list the caller holds.
 */
#include "platform/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

#include "platform/linux/interface_list.h"

namespace {
// The broadcast address, or this machine's own, of each IPv4 network that is up and can
// broadcast, each once.
std::vector<std::uint32_t> Ipv4Of(const ifaddrs* interfaces, bool broadcasts) {
    std::vector<std::uint32_t> found;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // Loopback and non-broadcast interfaces are skipped for own addresses too, so both lists
        // come from the same interfaces.
        if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK)) continue;
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const sockaddr* broadcast = i->ifa_broadaddr;
        // An interface needs an IPv4 broadcast address even when its own address is wanted.
        if (!broadcast || broadcast->sa_family != AF_INET) continue;
        const sockaddr* wanted = broadcasts ? broadcast : i->ifa_addr;
        const std::uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(wanted)->sin_addr.s_addr);
        if (a == 0) continue;
        // An address seen twice is kept once, in first-seen order.
        if (std::find(found.begin(), found.end(), a) == found.end()) found.push_back(a);
    }
    return found;
}

std::vector<std::uint32_t> LocalIpv4Of(bool broadcasts) {
    ifaddrs* interfaces = nullptr;
    // A failed getifaddrs gives an empty list, the same as having no interfaces.
    if (getifaddrs(&interfaces) != 0) return {};
    std::vector<std::uint32_t> found = Ipv4Of(interfaces, broadcasts);
    freeifaddrs(interfaces);
    return found;
}
}  // namespace

std::vector<std::uint32_t> BroadcastIpv4Of(const ifaddrs* interfaces) { return Ipv4Of(interfaces, true); }
std::vector<std::uint32_t> OwnIpv4Of(const ifaddrs* interfaces) { return Ipv4Of(interfaces, false); }
std::vector<std::uint32_t> LocalBroadcastIpv4() { return LocalIpv4Of(true); }
std::vector<std::uint32_t> LocalIpv4() { return LocalIpv4Of(false); }
