#include "net/lan_addresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>

#include "net/lan_discovery.h"

bool ParseLanAddress(const std::string& text, LanAddress& out, std::string& error) {
    const std::size_t colon = text.find(':');
    const std::string host = text.substr(0, colon);
    in_addr address{};
    if (inet_pton(AF_INET, host.c_str(), &address) != 1) {
        error = "\"" + text + "\" is no IPv4 address (A.B.C.D or A.B.C.D:PORT)";
        return false;
    }
    std::uint32_t port = DefaultGamePort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        const bool number = !digits.empty() && digits.size() <= 5 &&
                            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        port = number ? std::uint32_t(std::stoul(digits)) : 0;
        if (port == 0 || port > 65535) {
            error = "\"" + text + "\" has no port from 1 to 65535 after the colon";
            return false;
        }
    }
    out = LanAddress{ntohl(address.s_addr), std::uint16_t(port)};
    return true;
}

std::string FormatIpv4(std::uint32_t ipv4) {
    return std::to_string(ipv4 >> 24) + "." + std::to_string(ipv4 >> 16 & 0xFF) + "." +
           std::to_string(ipv4 >> 8 & 0xFF) + "." + std::to_string(ipv4 & 0xFF);
}

std::string FormatLanAddress(const LanAddress& a) { return FormatIpv4(a.ipv4) + ":" + std::to_string(a.port); }

bool IsLoopback(const LanAddress& a) { return a.ipv4 >> 24 == 127; }

std::vector<LanAddress> BroadcastAddressesOf(const ifaddrs* interfaces) {
    std::vector<LanAddress> found;
    for (const ifaddrs* i = interfaces; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_BROADCAST) || (flags & IFF_LOOPBACK)) continue;
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        const sockaddr* broadcast = i->ifa_broadaddr;
        if (!broadcast || broadcast->sa_family != AF_INET) continue;
        const LanAddress a{ntohl(reinterpret_cast<const sockaddr_in*>(broadcast)->sin_addr.s_addr), DefaultGamePort};
        if (a.ipv4 == 0) continue;
        if (std::find(found.begin(), found.end(), a) == found.end()) found.push_back(a);
    }
    return found;
}

std::vector<LanAddress> LocalBroadcastAddresses() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return {};
    std::vector<LanAddress> found = BroadcastAddressesOf(interfaces);
    freeifaddrs(interfaces);
    return found;
}

std::vector<LanAddress> QueryAddresses(const std::vector<LanAddress>& given) {
    return given.empty() ? LocalBroadcastAddresses() : given;
}
