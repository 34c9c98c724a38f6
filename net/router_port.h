#pragma once

// Asks the router in front of this machine to forward a UDP port to it: by UPnP IGD first
// (miniupnpc), else by NAT-PMP, which a PCP router also answers (libnatpmp); the one file
// that includes either. Each call waits on the network (UPnP's search for a router takes
// RouterSearchMs), so a game makes these calls on a thread of its own (PortForwarding).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class RouterPort {
public:
    static constexpr int RouterSearchMs = 2000;
    // The lease asked for; a router that grants only lasting mappings gets one of those.
    static constexpr std::uint32_t LeaseSeconds = 3600;

    // Asks for `port` outside to reach `port` on this machine. Never null: Forwarded() says
    // whether it worked and Line() how it went.
    static std::unique_ptr<RouterPort> Open(std::uint16_t port);
    // Removes the mapping, if there is one.
    ~RouterPort();
    RouterPort(const RouterPort&) = delete;
    RouterPort& operator=(const RouterPort&) = delete;

    bool Forwarded() const { return forwarded; }
    // "The router forwards UDP 28420 to this machine (UPnP)", or why it does not.
    const std::string& Line() const { return line; }
    // The router's public address, when it told it.
    std::optional<std::uint32_t> PublicIpv4() const { return publicIpv4; }
    // Seconds the mapping lasts from its last renewal; 0 for one that lasts until removed.
    std::uint32_t Lease() const { return lease; }
    // Asks for the whole lease again. False, with Line() saying why, when the router refused.
    bool Renew();
    // Removes the mapping now.
    void Remove();

    struct Upnp;
    struct NatPmp;

private:
    explicit RouterPort(std::uint16_t port);
    bool OpenUpnp();
    bool MapNatPmp(std::uint32_t lifetime, std::string& why);

    std::uint16_t port;
    bool forwarded = false;
    std::string line;
    std::optional<std::uint32_t> publicIpv4;
    std::uint32_t lease = 0;
    std::unique_ptr<Upnp> upnp;        // the router found by UPnP
    bool natPmp = false;               // mapped by NAT-PMP
};
