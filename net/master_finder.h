#pragma once

// The asking side of the master servers: a socket of its own, a query for the games of this
// build to every master every RefreshEveryMs (page after page while a master says more
// follow), and the games the masters listed lately, each once however many list it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/lan_addresses.h"
#include "net/master_protocol.h"
#include "platform/udp_socket.h"

struct MasterGame {
    ListedGame listed;
    std::uint32_t heardMs = 0;  // when a master last listed it
    int masters = 0;            // how many of the masters listed it at their last answer

    bool operator==(const MasterGame&) const = default;
};

class MasterFinder {
public:
    static constexpr std::uint32_t RefreshEveryMs = 5'000;
    // A game no master listed for this long is gone.
    static constexpr std::uint32_t ForgetAfterMs = 12'000;
    static constexpr std::size_t MaxGames = 256;
    // Pages asked of one master in one refresh.
    static constexpr int MaxPages = 16;

    // Null with `error` set when no socket can be opened.
    static std::unique_ptr<MasterFinder> Open(std::vector<LanAddress> masters, std::uint64_t build,
                                              std::string& error);
    ~MasterFinder();
    MasterFinder(const MasterFinder&) = delete;
    MasterFinder& operator=(const MasterFinder&) = delete;

    // Asks when it is time, reads the answers waiting and forgets games no longer listed.
    // `nowMs` may wrap. Never waits.
    void Poll(std::uint32_t nowMs);
    // The games listed, in the order they were first heard of.
    const std::vector<MasterGame>& Games() const { return games; }
    // Masters that answered since the last refresh began.
    int Answered() const;

private:
    struct Master {
        LanAddress at;
        int pages = 0;          // asked in this refresh
        bool answered = false;  // in this refresh
        std::vector<LanAddress> listed;  // the games it listed in this refresh
    };
    MasterFinder(UdpSocket socket, std::vector<LanAddress> masters, std::uint64_t build);
    void Ask(Master&, const LanAddress& after);
    void Take(Master&, const ListPageMsg&, std::uint32_t nowMs);

    UdpSocket socket;
    std::uint64_t build;
    std::vector<Master> masters;
    std::vector<MasterGame> games;
    bool asked = false;
    std::uint32_t askedMs = 0;
};
