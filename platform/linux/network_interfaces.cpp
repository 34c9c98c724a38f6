#include "platform/network_interfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

#include "platform/linux/interface_list.h"

std::vector<std::uint32_t> BroadcastIpv4Of(const ifaddrs* interfaces) {
    std::vector<std::uint32_t> found;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK)) continue;
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const sockaddr* broadcast = i->ifa_broadaddr;
        if (!broadcast || broadcast->sa_family != AF_INET) continue;
        const std::uint32_t a = ntohl(reinterpret_cast<const sockaddr_in*>(broadcast)->sin_addr.s_addr);
        if (a == 0) continue;
        if (std::find(found.begin(), found.end(), a) == found.end()) found.push_back(a);
    }
    return found;
}

std::vector<std::uint32_t> LocalBroadcastIpv4() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return {};
    std::vector<std::uint32_t> found = BroadcastIpv4Of(interfaces);
    freeifaddrs(interfaces);
    return found;
}
