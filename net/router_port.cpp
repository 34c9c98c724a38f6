/*
 * Gets a UDP port forwarded by the router. Open tries UPnP first and tries NAT-PMP only when UPnP
 * fails; when both fail it joins their two reasons into one line. Whichever way succeeds sets
 * forwarded, lease and line. The kept Upnp record, or the natPmp flag, tells Renew and Remove
 * which way to go back to the router. The destructor calls Remove, so destroying the object asks
 * the router to drop the mapping.
 */
#include "net/router_port.h"

#include <miniupnpc/miniupnpc.h>
#include <miniupnpc/upnpcommands.h>
#include <miniupnpc/upnperrors.h>
#include <arpa/inet.h>
#include <natpmp.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>

#include "platform/udp_socket.h"

namespace {

constexpr int PermanentLeasesOnly = 725;  // OnlyPermanentLeasesSupported
constexpr int ConflictError = 718;  // ConflictInMappingEntry
// A NAT-PMP router answers within a few hundred milliseconds or not at all.
constexpr auto NatPmpWait = std::chrono::milliseconds(1750);

// Builds the success text for Line(). For example, port 28420 with "UPnP" gives the sentence shown
// in the header.
std::string Forwards(std::uint16_t port, const char* how) {
    return "The router forwards UDP " + std::to_string(port) + " to this machine (" + how + ")";
}

}  // namespace

struct RouterPort::Upnp {
    UPNPUrls urls{};
    IGDdatas data{};
    char lanAddress[64] = "";
    ~Upnp() { FreeUPNPUrls(&urls); }
};

RouterPort::RouterPort(std::uint16_t port_) : port(port_) {}

std::unique_ptr<RouterPort> RouterPort::Open(std::uint16_t port) {
    std::unique_ptr<RouterPort> p(new RouterPort(port));
    if (p->OpenUpnp()) return p;
    // line still holds OpenUpnp's reason here. MapNatPmp reports through natPmpWhy and leaves line
    // alone when it fails.
    const std::string upnpWhy = p->line;
    std::string natPmpWhy;
    if (p->MapNatPmp(LeaseSeconds, natPmpWhy)) return p;
    p->line = "The router does not forward UDP " + std::to_string(port) + ": " + upnpWhy + "; " + natPmpWhy;
    return p;
}

RouterPort::~RouterPort() { Remove(); }

// Takes a router that answers as an Internet gateway whether or not it calls itself
// connected: behind a second router, or with an address the library counts as reserved,
// one says it is not, and forwards all the same.
bool RouterPort::OpenUpnp() {
    int error = 0;
    // Searches for RouterSearchMs milliseconds, over IPv4, with a multicast TTL of 2.
    UPNPDev* devices = upnpDiscover(RouterSearchMs, nullptr, nullptr, UPNP_LOCAL_PORT_ANY, 0, 2, &error);
    if (!devices) {
        line = "no UPnP router answered";
        return false;
    }
    auto u = std::make_unique<Upnp>();
    const int found = UPNP_GetValidIGD(devices, &u->urls, &u->data, u->lanAddress, sizeof u->lanAddress);
    freeUPNPDevlist(devices);
    // Results 1 and 2 are both taken. urls is freed only for a non-zero result.
    if (found != 1 && found != 2) {
        if (found != 0) FreeUPNPUrls(&u->urls);
        // Zeroed so that ~Upnp, which runs when u goes out of scope on return, does not free the
        // same urls again.
        u->urls = {};
        line = "no UPnP router is an Internet gateway";
        return false;
    }
    // upnp must be set before Renew, which reads it. If Renew fails, the reset frees the urls, and
    // line keeps Renew's reason.
    upnp = std::move(u);
    if (Renew()) return true;
    upnp.reset();
    return false;
}

bool RouterPort::MapNatPmp(std::uint32_t lifetime, std::string& why) {
    natpmp_t n;
    if (initnatpmp(&n, 0, 0) < 0) {
        why = "no gateway to ask by NAT-PMP";
        return false;
    }
    // Waits for one answer. select sleeps until the socket is readable or libnatpmp's retry time
    // passes; the read then either takes the answer or resends. After NatPmpWait the loop stops
    // and returns NATPMP_TRYAGAIN.
    const auto ask = [&](natpmpresp_t& answer) {
        const auto until = std::chrono::steady_clock::now() + NatPmpWait;
        int r = NATPMP_TRYAGAIN;
        while (r == NATPMP_TRYAGAIN && std::chrono::steady_clock::now() < until) {
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(n.s, &readable);
            timeval wait{};
            getnatpmprequesttimeout(&n, &wait);
            select(n.s + 1, &readable, nullptr, nullptr, &wait);
            r = readnatpmpresponseorretry(&n, &answer);
        }
        return r;
    };
    natpmpresp_t answer{};
    int r = sendpublicaddressrequest(&n) < 0 ? NATPMP_ERR_SENDERR : ask(answer);
    if (r == 0) publicIpv4 = ntohl(answer.pnu.publicaddress.addr.s_addr);
    // The mapping is asked for only once the public address has come back. A removal (lifetime 0)
    // is sent regardless.
    if (r == 0 || lifetime == 0) {
        r = sendnewportmappingrequest(&n, NATPMP_PROTOCOL_UDP, port, port, lifetime) < 0 ? NATPMP_ERR_SENDERR
                                                                                          : ask(answer);
    }
    closenatpmp(&n);
    // A removal reports only whether it worked and changes no member.
    if (lifetime == 0) return r == 0;
    if (r != 0) {
        why = r == NATPMP_TRYAGAIN || r == NATPMP_ERR_NOGATEWAYSUPPORT ? "no NAT-PMP router answered"
                                                                       : "the router refused by NAT-PMP (" + std::to_string(r) + ")";
        return false;
    }
    // Open asked for the same port outside as inside, so any other public port counts as failure.
    if (answer.pnu.newportmapping.mappedpublicport != port) {
        why = "NAT-PMP offered another public port";
        return false;
    }
    natPmp = forwarded = true;
    // The router's granted lifetime, which may differ from LeaseSeconds.
    lease = answer.pnu.newportmapping.lifetime;
    line = Forwards(port, "NAT-PMP");
    return true;
}

bool RouterPort::Renew() {
    if (natPmp) {
        std::string why;
        if (MapNatPmp(LeaseSeconds, why)) return true;
        line = "The router no longer forwards UDP " + std::to_string(port) + ": " + why;
        natPmp = forwarded = false;
        return false;
    }
    if (!upnp) return false;
    const std::string number = std::to_string(port);
    const char* url = upnp->urls.controlURL;
    const char* service = upnp->data.first.servicetype;
    int r = UPNP_AddPortMapping(url, service, number.c_str(), number.c_str(), upnp->lanAddress, "Corvelane", "UDP",
                                nullptr, std::to_string(LeaseSeconds).c_str());
    lease = LeaseSeconds;
    // A router that takes only lasting mappings is asked again with lease "0", and Lease() then
    // reports 0.
    if (r == PermanentLeasesOnly) {
        r = UPNP_AddPortMapping(url, service, number.c_str(), number.c_str(), upnp->lanAddress, "Corvelane", "UDP",
                                nullptr, "0");
        lease = 0;
    }
    // forwarded is cleared on failure, but upnp is kept so that a later Renew can try again.
    if (r != UPNPCOMMAND_SUCCESS) {
        line = r == ConflictError ? "the router forwards UDP " + number + " to another machine already"
                                  : "the router refused by UPnP (" + std::to_string(r) + " " + strupnperror(r) + ")";
        forwarded = false;
        return false;
    }
    // The public address is optional. If asking for it fails, publicIpv4 keeps its earlier value.
    char external[40] = "";
    std::uint32_t ipv4 = 0;
    if (UPNP_GetExternalIPAddress(url, service, external) == UPNPCOMMAND_SUCCESS && ParseIpv4(external, &ipv4))
        publicIpv4 = ipv4;
    forwarded = true;
    line = Forwards(port, "UPnP");
    return true;
}

void RouterPort::Remove() {
    if (!forwarded) return;
    // Cleared first, so that a second Remove or the destructor does nothing.
    forwarded = false;
    if (upnp) {
        const std::string number = std::to_string(port);
        UPNP_DeletePortMapping(upnp->urls.controlURL, upnp->data.first.servicetype, number.c_str(), "UDP", nullptr);
    } else if (natPmp) {
        std::string why;
        // A lifetime of 0 asks the router to delete the mapping. The result is ignored.
        MapNatPmp(0, why);
        natPmp = false;
    }
    line = "The router no longer forwards UDP " + std::to_string(port);
}
