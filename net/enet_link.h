#pragma once

// The network transport over ENet, the one file that includes it. A star: the host takes
// connections, every client talks to the host only. Channel 0 carries input unreliably,
// channel 1 everything else reliably. A peer not heard from for 2 s is dropped; both sides
// ping every 250 ms, so only a peer that stopped answering is.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "net/lan_addresses.h"
#include "net/lan_discovery.h"
#include "net/packets.h"

struct LinkEvent {
    enum Kind { Connected, Disconnected, Received };
    Kind kind = Received;
    int peer = -1;
    std::vector<std::uint8_t> data;            // Received
    CloseReason reason = CloseReason::None;    // Disconnected: the other side's reason; None when it went silent
    LanAddress from;                           // Connected: where the connection comes from
};

// A datagram of the master server's protocol that arrived at the link's socket, taken aside
// before ENet saw it.
struct LinkDatagram {
    LanAddress from;
    std::vector<std::uint8_t> bytes;
};

struct LinkTraffic {
    std::uint64_t bytesSent = 0, bytesReceived = 0;      // UDP payloads, ENet's own headers included
    std::uint64_t packetsSent = 0, packetsReceived = 0;  // UDP datagrams
    std::uint64_t refused = 0;                           // connections refused as full or of another version
    std::uint64_t dropped = 0;                           // packets from a refused connection
};

class EnetLink {
public:
    static constexpr int SilentPeerMs = 2000;

    // A host on `address` ("127.0.0.1", or "0.0.0.0" for every interface) and `port` (0:
    // any free one) for `maxClients` connections; one more is kept free to refuse a joiner
    // with a message when the game is full. Null with `error` set on failure.
    static std::unique_ptr<EnetLink> Host(const std::string& address, std::uint16_t port, int maxClients,
                                          std::string& error);
    // A client connecting to a host; the Connected event (peer 0) says it answered.
    static std::unique_ptr<EnetLink> Join(const std::string& address, std::uint16_t port, std::string& error);
    ~EnetLink();

    std::uint16_t Port() const;
    // A host answers every query for games that reaches its port with this announcement
    // from now on (before the first, it answers none). The answers are written and sent
    // during Poll, as queries come.
    void Announce(const GameAnnouncement&);
    // One datagram from the link's own socket, beside ENet's traffic: to a master server or
    // a peer being introduced, so that they see the game port's public address.
    void SendDatagram(const LanAddress& to, std::span<const std::uint8_t> bytes);
    // The master server's datagrams that arrived during Poll since the last call, at most
    // MaxHeldDatagrams (later ones are dropped).
    static constexpr std::size_t MaxHeldDatagrams = 64;
    std::vector<LinkDatagram> TakeDatagrams();
    // The next event, waiting for it at most `timeoutMs`. False when there is none. Call it
    // often: a side that stops polling stops answering pings and is dropped by the other.
    bool Poll(LinkEvent&, int timeoutMs = 0);
    void Send(int peer, std::span<const std::uint8_t> bytes, bool reliable);
    // Sends what is queued now rather than at the next Poll.
    void Flush();
    // Closes the connection once what was sent to it is delivered, telling it why.
    void Close(int peer, CloseReason);
    int RoundTripMs(int peer) const;
    LinkTraffic Traffic() const;

    struct Impl;
private:
    explicit EnetLink(std::unique_ptr<Impl>);
    std::unique_ptr<Impl> impl;
};
