#pragma once

// A host that wants to be found on the internet: it announces its game to every master server
// named, from its game port, and asks the router in front of this machine to forward that
// port. What happens is said once each, through `say` (the screen, or standard error): whether
// the router forwards the port or why not, and the public address others join at.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/enet_link.h"
#include "net/lan_addresses.h"

class MasterAnnouncer;
class PortForwarding;

class PublicGame {
public:
    using SayFn = std::function<void(const std::string&)>;

    // For the link's port; the link outlives this. The router is asked only when some master named is not on this
    // machine (or none is named): a game listed by a master on this machine needs no router.
    PublicGame(EnetLink& link, std::vector<LanAddress> masters, SayFn say);
    // Removes the router's mapping (waiting a few seconds at most for a request under way).
    ~PublicGame();
    PublicGame(const PublicGame&) = delete;
    PublicGame& operator=(const PublicGame&) = delete;

    // Once a pass: hands the masters' datagrams that reached the link to the announcer,
    // announces `game` as due and says what became known.
    void Poll(const GameAnnouncement& game);
    // The address and port others on the internet join at, as the router or a master told
    // it; none before either did.
    std::optional<LanAddress> PublicAddress() const;

private:
    EnetLink& link;
    std::uint16_t port;
    SayFn say;
    std::unique_ptr<MasterAnnouncer> announcer;
#ifndef _WIN32
    std::unique_ptr<PortForwarding> forwarding;  // not built on Windows yet
#endif
    std::optional<std::uint32_t> routerIpv4;
    bool forwardingSaid = false;
    std::optional<LanAddress> addressSaid;
};
