#include "net/enet_link.h"

#include <enet/enet.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

#include "net/master_protocol.h"

namespace {

constexpr std::uint8_t InputChannel = 0;
constexpr std::uint8_t ControlChannel = 1;
constexpr int PingIntervalMs = 250;
constexpr std::size_t MaxWaitingBytes = 64 * 1024;

// A peer refused with a message: its packets are dropped and its leaving not reported.
int refusedMark;

// What the link whose datagrams are being read on this thread keeps of them: ENet's
// intercept callback is handed the host only.
struct Intercepted {
    const GameAnnouncement* announcement = nullptr;  // when the link answers queries for games
    std::vector<LinkDatagram>* held = nullptr;
};
thread_local Intercepted intercepted;

// Every datagram reaches this before ENet reads it. A query for games is answered from the
// game port, a datagram of the master server's protocol is held for the link's owner, and
// both are kept from ENet; everything else is ENet's.
int Intercept(ENetHost* host, ENetEvent*) {
    const std::span<const std::uint8_t> bytes(host->receivedData, host->receivedDataLength);
    if (IsMasterDatagram(bytes)) {
        if (intercepted.held && intercepted.held->size() < EnetLink::MaxHeldDatagrams)
            intercepted.held->push_back(LinkDatagram{
                {ENET_NET_TO_HOST_32(host->receivedAddress.host), host->receivedAddress.port},
                std::vector<std::uint8_t>(bytes.begin(), bytes.end())});
        return 1;
    }
    if (!intercepted.announcement || !IsQuery(bytes)) return 0;
    std::vector<std::uint8_t> answer = WriteAnnouncement(*intercepted.announcement);
    if (answer.empty()) return 1;
    ENetBuffer buffer;
    buffer.data = answer.data();
    buffer.dataLength = answer.size();
    enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
    return 1;
}

bool Initialize(std::string& error) {
    static std::once_flag once;
    static int status = -1;
    std::call_once(once, [] {
        status = enet_initialize();
        if (status == 0) std::atexit(enet_deinitialize);
    });
    if (status != 0) error = "ENet could not be initialised";
    return status == 0;
}

// ENet drops a peer when one reliable packet stays unacknowledged too long, by default
// after 5 to 30 s. Brought down to 2 s that test fails by chance on a lossy link (at 5 %
// loss and a 100 ms round trip, four sends of one packet all fail about once in 10,000),
// so ENet keeps 5 to 10 s and the link itself drops a peer it has heard nothing from, not
// even a ping (one every 250 ms), for 2 s.
void SetTimeouts(ENetPeer* peer) {
    enet_peer_ping_interval(peer, PingIntervalMs);
    enet_peer_timeout(peer, 0, 5000, 10000);
}

bool ParseAddress(const std::string& address, std::uint16_t port, ENetAddress& out, std::string& error) {
    out.port = port;
    if (enet_address_set_host(&out, address.c_str()) != 0) {
        error = "unknown address " + address;
        return false;
    }
    return true;
}

}  // namespace

struct EnetLink::Impl {
    ENetHost* host = nullptr;
    int maxClients = 0;  // 0 on a client
    LinkTraffic traffic;
    std::optional<GameAnnouncement> announcement;  // none until the host announces its game
    std::vector<LinkDatagram> held;

    ~Impl() {
        if (!host) return;
        for (std::size_t i = 0; i < host->peerCount; ++i)
            if (host->peers[i].state == ENET_PEER_STATE_CONNECTED) enet_peer_disconnect_now(&host->peers[i], 0);
        enet_host_destroy(host);
    }

    ENetPeer* Peer(int id) const {
        if (id < 0 || std::size_t(id) >= host->peerCount) return nullptr;
        ENetPeer* p = &host->peers[id];
        return p->state == ENET_PEER_STATE_CONNECTED ? p : nullptr;
    }

    int Connected() const {
        int n = 0;
        for (std::size_t i = 0; i < host->peerCount; ++i)
            n += host->peers[i].state == ENET_PEER_STATE_CONNECTED && host->peers[i].data != &refusedMark;
        return n;
    }

    void Refuse(ENetPeer* peer, CloseReason reason, const char* text) {
        peer->data = &refusedMark;
        ++traffic.refused;
        std::vector<std::uint8_t> bytes;
        if (WriteMessage(RefuseMsg{reason, text}, bytes))
            enet_peer_send(peer, ControlChannel, enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_peer_disconnect_later(peer, std::uint32_t(reason));
    }

    // A connected peer heard from not once in SilentPeerMs is gone: reported as left
    // without a reason. ENet's last receive time is 0 until a packet follows the
    // connection's own, so the connection's time counts as heard from.
    std::vector<std::optional<enet_uint32>> connectedAt;

    bool DropSilentPeer(LinkEvent& out) {
        const enet_uint32 now = enet_time_get();
        for (std::size_t i = 0; i < host->peerCount; ++i) {
            ENetPeer* p = &host->peers[i];
            if (p->state != ENET_PEER_STATE_CONNECTED || !connectedAt[i]) continue;
            const enet_uint32 heard =
                std::int32_t(p->lastReceiveTime - *connectedAt[i]) > 0 ? p->lastReceiveTime : *connectedAt[i];
            if (std::int32_t(now - heard) < SilentPeerMs) continue;
            const bool refused = p->data == &refusedMark;
            p->data = nullptr;
            connectedAt[i].reset();
            enet_peer_disconnect_now(p, 0);
            if (refused) continue;
            out = LinkEvent{LinkEvent::Disconnected, int(i), {}, CloseReason::None, {}};
            return true;
        }
        return false;
    }

    void Count() {
        traffic.bytesSent += std::exchange(host->totalSentData, 0);
        traffic.bytesReceived += std::exchange(host->totalReceivedData, 0);
        traffic.packetsSent += std::exchange(host->totalSentPackets, 0);
        traffic.packetsReceived += std::exchange(host->totalReceivedPackets, 0);
    }
};

EnetLink::EnetLink(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
EnetLink::~EnetLink() = default;

std::unique_ptr<EnetLink> EnetLink::Host(const std::string& address, std::uint16_t port, int maxClients,
                                         std::string& error) {
    ENetAddress at;
    if (!Initialize(error) || !ParseAddress(address, port, at, error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->maxClients = maxClients;
    impl->host = enet_host_create(&at, std::size_t(maxClients) + 1, 2, 0, 0);
    if (!impl->host) {
        error = "cannot listen on " + address + ":" + std::to_string(port);
        return nullptr;
    }
    impl->host->maximumPacketSize = MaxPacketBytes;  // larger ones are refused before they are gathered
    impl->host->maximumWaitingData = MaxWaitingBytes;
    impl->connectedAt.resize(impl->host->peerCount);
    impl->host->intercept = Intercept;
    return std::unique_ptr<EnetLink>(new EnetLink(std::move(impl)));
}

std::unique_ptr<EnetLink> EnetLink::Join(const std::string& address, std::uint16_t port, std::string& error) {
    ENetAddress at;
    if (!Initialize(error) || !ParseAddress(address, port, at, error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->host = enet_host_create(nullptr, 1, 2, 0, 0);
    if (!impl->host) {
        error = "cannot open a network socket";
        return nullptr;
    }
    impl->host->maximumPacketSize = MaxPacketBytes;
    impl->host->maximumWaitingData = MaxWaitingBytes;
    impl->connectedAt.resize(impl->host->peerCount);
    impl->host->intercept = Intercept;
    // The connection's own data carries the protocol version, so that a host of another
    // version can refuse before reading anything.
    ENetPeer* peer = enet_host_connect(impl->host, &at, 2, NetProtocolVersion);
    if (!peer) {
        error = "cannot connect to " + address;
        return nullptr;
    }
    SetTimeouts(peer);
    return std::unique_ptr<EnetLink>(new EnetLink(std::move(impl)));
}

std::uint16_t EnetLink::Port() const { return impl->host->address.port; }

void EnetLink::Announce(const GameAnnouncement& game) { impl->announcement = game; }

bool EnetLink::Poll(LinkEvent& out, int timeoutMs) {
    ENetEvent e;
    const bool hostSide = impl->maxClients > 0;
    intercepted = Intercepted{impl->announcement ? &*impl->announcement : nullptr, &impl->held};
    const int serviced = enet_host_service(impl->host, &e, enet_uint32(timeoutMs));
    intercepted = Intercepted{};
    for (int status = serviced; status > 0;
         status = enet_host_check_events(impl->host, &e)) {
        impl->Count();
        const int id = int(e.peer - impl->host->peers);
        const bool refused = e.peer->data == &refusedMark;
        switch (e.type) {
            case ENET_EVENT_TYPE_CONNECT:
                SetTimeouts(e.peer);
                impl->connectedAt[std::size_t(id)] = enet_time_get();
                if (hostSide && e.data != NetProtocolVersion) {
                    impl->Refuse(e.peer, CloseReason::OtherVersion, "This host runs another version of Corvelane");
                    continue;
                }
                if (hostSide && impl->Connected() > impl->maxClients) {
                    impl->Refuse(e.peer, CloseReason::Full, "This game is full");
                    continue;
                }
                out = LinkEvent{LinkEvent::Connected, id, {}, CloseReason::None,
                                {ENET_NET_TO_HOST_32(e.peer->address.host), e.peer->address.port}};
                return true;
            case ENET_EVENT_TYPE_DISCONNECT:
                e.peer->data = nullptr;
                impl->connectedAt[std::size_t(id)].reset();
                if (refused) continue;
                out = LinkEvent{LinkEvent::Disconnected, id, {},
                                e.data <= std::uint32_t(LastCloseReason) ? CloseReason(e.data) : CloseReason::None, {}};
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                if (refused) {
                    ++impl->traffic.dropped;
                    enet_packet_destroy(e.packet);
                    continue;
                }
                out = LinkEvent{LinkEvent::Received, id, {}, CloseReason::None, {}};
                out.data.assign(e.packet->data, e.packet->data + e.packet->dataLength);
                enet_packet_destroy(e.packet);
                return true;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    impl->Count();
    // Only once the datagrams that arrived are read: a machine that itself paused for a
    // while finds its peers' packets waiting, and keeps those peers.
    return impl->DropSilentPeer(out);
}

void EnetLink::Send(int peer, std::span<const std::uint8_t> bytes, bool reliable) {
    ENetPeer* p = impl->Peer(peer);
    if (!p || p->data == &refusedMark) return;
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet && enet_peer_send(p, reliable ? ControlChannel : InputChannel, packet) != 0) enet_packet_destroy(packet);
}

void EnetLink::SendDatagram(const LanAddress& to, std::span<const std::uint8_t> bytes) {
    ENetAddress address;
    address.host = ENET_HOST_TO_NET_32(to.ipv4);
    address.port = to.port;
    ENetBuffer buffer;
    buffer.data = const_cast<std::uint8_t*>(bytes.data());
    buffer.dataLength = bytes.size();
    enet_socket_send(impl->host->socket, &address, &buffer, 1);
}

std::vector<LinkDatagram> EnetLink::TakeDatagrams() { return std::exchange(impl->held, {}); }

void EnetLink::Flush() {
    enet_host_flush(impl->host);
    impl->Count();
}

void EnetLink::Close(int peer, CloseReason reason) {
    if (ENetPeer* p = impl->Peer(peer)) enet_peer_disconnect_later(p, std::uint32_t(reason));
}

int EnetLink::RoundTripMs(int peer) const {
    const ENetPeer* p = impl->Peer(peer);
    return p ? int(p->roundTripTime) : -1;
}

LinkTraffic EnetLink::Traffic() const { return impl->traffic; }
