#include "master/master_server.h"

#include <array>

#include "platform/clock.h"

namespace {

constexpr int MaxReadsPerServe = 1024;

}  // namespace

std::unique_ptr<MasterServer> MasterServer::Open(std::uint16_t port, std::string& error) {
    UdpSocket s = NoUdpSocket;
    if (!OpenUdpSocket(false, &port, s, error)) {
        error = "cannot listen on UDP port " + std::to_string(port) + ": " + error;
        return nullptr;
    }
    return std::unique_ptr<MasterServer>(new MasterServer(s, port));
}

MasterServer::MasterServer(UdpSocket socket_, std::uint16_t port_)
    : socket(socket_), port(port_), list(RandomSipKey()), lastTimeMs(TimeMs()) {}

std::uint64_t MasterServer::NowMs() {
    const std::uint32_t now = TimeMs();
    openMs += std::uint32_t(now - lastTimeMs);
    lastTimeMs = now;
    return openMs;
}

MasterServer::~MasterServer() { CloseUdpSocket(socket); }

void MasterServer::Serve(int timeoutMs) {
    if (!WaitForDatagram(socket, timeoutMs)) return;
    // One byte longer than any datagram of the protocol: a longer one is cut, and refused.
    std::array<std::uint8_t, MaxMasterDatagramBytes + 1> buffer;
    for (int i = 0; i < MaxReadsPerServe; ++i) {
        LanAddress from;
        std::size_t n = 0;
        const Received received = ReceiveDatagram(socket, buffer.data(), buffer.size(), n, &from.ipv4, &from.port);
        if (received == Received::Nothing) break;
        if (received == Received::Refused) continue;
        answers.clear();
        list.Take(from, std::span(buffer.data(), n), NowMs(), answers);
        for (const Datagram& d : answers) SendDatagram(socket, d.to.ipv4, d.to.port, d.bytes.data(), d.bytes.size());
    }
}
