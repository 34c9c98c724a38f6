#pragma once

// The master server on its one UDP socket: every datagram that arrives goes to the list,
// and its answers go out at once.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "master/master_list.h"
#include "platform/udp_socket.h"

class MasterServer {
public:
    // Listening on every local address at `port` (0: one the system chooses). Null with
    // `error` set when the socket cannot be opened.
    static std::unique_ptr<MasterServer> Open(std::uint16_t port, std::string& error);
    ~MasterServer();
    MasterServer(const MasterServer&) = delete;
    MasterServer& operator=(const MasterServer&) = delete;

    std::uint16_t Port() const { return port; }
    // Waits at most `timeoutMs` for a datagram, then reads and answers every one waiting
    // (a bounded number, so that a flood cannot hold the caller).
    void Serve(int timeoutMs);
    const MasterList& List() const { return list; }

private:
    MasterServer(UdpSocket socket, std::uint16_t port);

    UdpSocket socket;
    std::uint16_t port;
    MasterList list;
    std::vector<Datagram> answers;
};
