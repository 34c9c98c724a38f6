#include "program/public_game.h"

#include <algorithm>

#include "net/master_announcer.h"
#include "platform/clock.h"
#include "program/net_options.h"
#ifndef _WIN32
#include "net/port_forwarding.h"
#endif

PublicGame::PublicGame(EnetLink& gameLink, std::vector<LanAddress> masters, SayFn sayLine)
    : link(gameLink), port(gameLink.Port()), say(std::move(sayLine)) {
    const bool onlyHere =
        !masters.empty() && std::all_of(masters.begin(), masters.end(), [](const LanAddress& m) { return IsLoopback(m); });
    if (masters.empty()) say(NoMasterText);
    else
        // The announcer sends through the link's own socket, so that the masters see the
        // game port's public address.
        announcer = std::make_unique<MasterAnnouncer>(
            masters, GameAnnouncement{},
            [this](const LanAddress& to, std::span<const std::uint8_t> bytes) { link.SendDatagram(to, bytes); });
    if (onlyHere) {
        forwardingSaid = true;
        return;
    }
#ifdef _WIN32
    // The router is not asked on this system yet.
    say("The router is not asked to forward UDP " + std::to_string(port) +
        " on Windows: forward it to this machine by hand");
    forwardingSaid = true;
#else
    forwarding = std::make_unique<PortForwarding>(port);
#endif
}

PublicGame::~PublicGame() = default;

void PublicGame::Poll(const GameAnnouncement& game) {
    const std::uint32_t now = TimeMs();
    if (announcer) {
        for (const LinkDatagram& datagram : link.TakeDatagrams()) announcer->Take(datagram.from, datagram.bytes, now);
        announcer->SetGame(game);
        announcer->Poll(now);
    }
#ifndef _WIN32
    if (forwarding && !forwardingSaid) {
        const ForwardingState state = forwarding->State();
        if (state.settled) {
            forwardingSaid = true;
            routerIpv4 = state.publicIpv4;
            say(state.line);
        }
    }
#endif
    const std::optional<LanAddress> address = PublicAddress();
    if (address && address != addressSaid) {
        addressSaid = address;
        say("Others on the internet join at " + FormatLanAddress(*address));
    }
}

std::optional<LanAddress> PublicGame::PublicAddress() const {
    // A master saw the address and port the game's datagrams really come from; the router
    // knows only its own address.
    if (announcer && announcer->PublicAddress()) return announcer->PublicAddress();
    if (routerIpv4) return LanAddress{*routerIpv4, port};
    return std::nullopt;
}
