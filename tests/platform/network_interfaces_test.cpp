#include "platform/linux/interface_list.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <vector>

namespace {

// The broadcast address of each network that is up and can broadcast, once each; the
// loopback, point-to-point links, IPv6 and networks that are down are left out.
TEST(NetworkInterfaces, BroadcastAddressesOfTheNetworksThatHaveThem) {
    struct Interface {
        unsigned flags;
        int family;
        const char* broadcast;  // null: none
    } table[] = {
        {IFF_UP | IFF_LOOPBACK, AF_INET, nullptr},
        {IFF_UP | IFF_BROADCAST, AF_INET, "192.168.1.255"},
        {IFF_UP | IFF_BROADCAST, AF_INET6, nullptr},
        {IFF_BROADCAST, AF_INET, "10.1.255.255"},                      // down
        {IFF_UP | IFF_POINTOPOINT, AF_INET, "10.8.0.1"},               // the far end, not a broadcast
        {IFF_UP | IFF_BROADCAST, AF_INET, "172.16.3.255"},
        {IFF_UP | IFF_BROADCAST, AF_INET, "192.168.1.255"},            // a second address on one network
        {IFF_UP | IFF_BROADCAST, AF_INET, nullptr},
    };
    std::vector<sockaddr_in> addresses(std::size(table) * 2);
    std::vector<ifaddrs> list(std::size(table));
    for (std::size_t i = 0; i < list.size(); ++i) {
        sockaddr_in& own = addresses[2 * i];
        sockaddr_in& broadcast = addresses[2 * i + 1];
        own.sin_family = sa_family_t(table[i].family);
        list[i] = ifaddrs{};
        list[i].ifa_next = i + 1 < list.size() ? &list[i + 1] : nullptr;
        list[i].ifa_flags = table[i].flags;
        list[i].ifa_addr = reinterpret_cast<sockaddr*>(&own);
        if (table[i].broadcast) {
            broadcast.sin_family = AF_INET;
            inet_pton(AF_INET, table[i].broadcast, &broadcast.sin_addr);
            list[i].ifa_broadaddr = reinterpret_cast<sockaddr*>(&broadcast);
        }
    }
    EXPECT_EQ(BroadcastIpv4Of(list.data()), (std::vector<std::uint32_t>{0xC0A801FF, 0xAC1003FF}));
    EXPECT_TRUE(BroadcastIpv4Of(nullptr).empty());
}

}  // namespace
