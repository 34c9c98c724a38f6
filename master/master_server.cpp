/*
 * Binds one UDP socket and, in each Serve, waits for a datagram, then reads up to 1024 in a row.
 * Each one goes to the list with the steady-clock time, and its answers are sent before the next
 * read. The list gets a fresh random key at each start, so challenges made before a restart no
 * longer hold.
 */
#include "master/master_server.h"

#include <array>
#include <chrono>

namespace {

constexpr int MaxReadsPerServe = 1024;

// A steady clock means changes to the wall clock cannot move challenge periods or budget seconds.
std::uint64_t NowMs() {
    return std::uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

}  // namespace

std::unique_ptr<MasterServer> MasterServer::Open(std::uint16_t port, std::string& error) {
    const UdpSocket s = OpenUdpSocket(false, &port, error);
    if (s == NoUdpSocket) {
        error = "cannot listen on UDP port " + std::to_string(port) + ": " + error;
        return nullptr;
    }
    return std::unique_ptr<MasterServer>(new MasterServer(s, port));
}

MasterServer::MasterServer(UdpSocket socket_, std::uint16_t port_)
    : socket(socket_), port(port_), list(RandomSipKey()) {}

MasterServer::~MasterServer() { CloseUdpSocket(socket); }

void MasterServer::Serve(int timeoutMs) {
    if (!WaitForDatagram(socket, timeoutMs)) return;
    // One byte longer than any datagram of the protocol: a longer one is cut, and refused.
    std::array<std::uint8_t, MaxMasterDatagramBytes + 1> buffer;
    for (int i = 0; i < MaxReadsPerServe; ++i) {
        LanAddress from;
        const long n = ReceiveDatagram(socket, buffer.data(), buffer.size(), &from.ipv4, &from.port);
        if (n == NothingWaiting) break;
        if (n < 0) continue;
        // answers is reused for every datagram; clearing it keeps one datagram's answers from
        // being sent again.
        answers.clear();
        list.Take(from, std::span(buffer.data(), std::size_t(n)), NowMs(), answers);
        for (const Datagram& d : answers) SendDatagram(socket, d.to.ipv4, d.to.port, d.bytes.data(), d.bytes.size());
    }
}
