#pragma once

// The asking side of finding games on the local network: a socket of its own on a port the
// system chooses, a query to every address on its list once a second, and the games that
// answered lately. Sends nowhere but to the addresses it was given.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/lan_addresses.h"
#include "net/lan_discovery.h"
#include "platform/udp_socket.h"

struct FoundGame {
    LanAddress at;             // the host's address and the game port to join there
    GameAnnouncement game;
    std::uint32_t heardMs = 0;  // when it last answered
    int roundTripMs = -1;       // from the query to its answer; -1 when it answered none in time

    bool operator==(const FoundGame&) const = default;
};

class LanFinder {
public:
    static constexpr std::uint32_t QueryEveryMs = 1000;
    // A game that missed this many queries in a row is gone.
    static constexpr std::uint32_t ForgetAfterMs = 3500;
    // Games kept at once; answers from more are ignored until some are forgotten.
    static constexpr std::size_t MaxGames = 32;

    // Null with `error` set when no socket can be opened.
    static std::unique_ptr<LanFinder> Open(std::vector<LanAddress> targets, std::string& error);
    ~LanFinder();
    LanFinder(const LanFinder&) = delete;
    LanFinder& operator=(const LanFinder&) = delete;

    // Hosts asked directly besides the targets (those a master server listed, at most
    // MaxHosts): each is asked at the next Poll when the list changed, then with the targets.
    static constexpr std::size_t MaxHosts = 256;
    void SetHosts(std::vector<LanAddress> hosts);
    // Sends the query to every target when a second has passed since it last did (at once
    // the first time), reads the answers waiting and forgets the games not heard from for
    // ForgetAfterMs. `nowMs` is any clock's milliseconds; it may wrap. Never waits.
    void Poll(std::uint32_t nowMs);
    // The games heard from, in the order they were first heard.
    const std::vector<FoundGame>& Games() const { return games; }
    std::uint16_t Port() const { return port; }

private:
    LanFinder(UdpSocket socket, std::uint16_t port, std::vector<LanAddress> targets);
    void Take(const LanAddress& from, const GameAnnouncement&, std::uint32_t nowMs);

    UdpSocket socket;
    std::uint16_t port;
    std::vector<LanAddress> targets;
    std::vector<LanAddress> hosts;
    std::vector<FoundGame> games;
    bool asked = false;
    std::uint32_t askedMs = 0;
};
