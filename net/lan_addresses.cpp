/*
 * Parses and formats dotted IPv4 addresses with ports, and picks where discovery queries go: the
 * given addresses, or this machine's broadcast addresses at DefaultGamePort.
 */
#include "net/lan_addresses.h"

#include <algorithm>

#include "net/lan_discovery.h"
#include "platform/network_interfaces.h"
#include "platform/udp_socket.h"

bool ParseLanAddress(const std::string& text, LanAddress& out, std::string& error, std::uint16_t defaultPort) {
    // With no colon, colon is npos, so substr takes the whole text as the host.
    const std::size_t colon = text.find(':');
    const std::string host = text.substr(0, colon);
    std::uint32_t ipv4 = 0;
    if (!ParseIpv4(host.c_str(), &ipv4)) {
        error = "\"" + text + "\" is no IPv4 address (A.B.C.D or A.B.C.D:PORT)";
        return false;
    }
    std::uint32_t port = defaultPort;
    if (colon != std::string::npos) {
        const std::string digits = text.substr(colon + 1);
        // Allowing at most five digits keeps stoul from throwing; "99999" parses but then fails
        // the range check, while "" or "8a" become port 0 and are refused.
        const bool number = !digits.empty() && digits.size() <= 5 &&
                            std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
        port = number ? std::uint32_t(std::stoul(digits)) : 0;
        if (port == 0 || port > 65535) {
            error = "\"" + text + "\" has no port from 1 to 65535 after the colon";
            return false;
        }
    }
    out = LanAddress{ipv4, std::uint16_t(port)};
    return true;
}

std::string FormatIpv4(std::uint32_t ipv4) {
    // ipv4 >> 24 needs no mask because only the top byte is left; for example, 0xC0A80001 gives
    // 192.168.0.1.
    return std::to_string(ipv4 >> 24) + "." + std::to_string(ipv4 >> 16 & 0xFF) + "." +
           std::to_string(ipv4 >> 8 & 0xFF) + "." + std::to_string(ipv4 & 0xFF);
}

std::string FormatLanAddress(const LanAddress& a) { return FormatIpv4(a.ipv4) + ":" + std::to_string(a.port); }

bool IsLoopback(const LanAddress& a) { return a.ipv4 >> 24 == 127; }

std::vector<LanAddress> LocalBroadcastAddresses() {
    std::vector<LanAddress> found;
    for (std::uint32_t ipv4 : LocalBroadcastIpv4()) found.push_back(LanAddress{ipv4, DefaultGamePort});
    return found;
}

std::vector<LanAddress> QueryAddresses(const std::vector<LanAddress>& given) {
    return given.empty() ? LocalBroadcastAddresses() : given;
}
