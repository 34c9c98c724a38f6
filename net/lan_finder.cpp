#include "net/lan_finder.h"

#include <algorithm>
#include <array>

namespace {
// Datagrams read in one poll at most, so that a flood cannot hold the caller.
constexpr int MaxReadsPerPoll = 256;
}  // namespace

std::unique_ptr<LanFinder> LanFinder::Open(std::vector<LanAddress> targets, std::string& error) {
    // Broadcasts are allowed only where the list holds an address beyond this machine.
    const bool broadcast =
        std::any_of(targets.begin(), targets.end(), [](const LanAddress& a) { return !IsLoopback(a); });
    std::uint16_t port = 0;
    UdpSocket s = NoUdpSocket;
    if (!OpenUdpSocket(broadcast, &port, s, error)) {
        error = "cannot open a socket to look for games: " + error;
        return nullptr;
    }
    return std::unique_ptr<LanFinder>(new LanFinder(s, port, std::move(targets)));
}

LanFinder::LanFinder(UdpSocket socket_, std::uint16_t port_, std::vector<LanAddress> targets_)
    : socket(socket_), port(port_), targets(std::move(targets_)) {}

LanFinder::~LanFinder() { CloseUdpSocket(socket); }

void LanFinder::Poll(std::uint32_t nowMs) {
    if (!asked || nowMs - askedMs >= QueryEveryMs) {
        const std::vector<std::uint8_t> query = WriteQuery();
        // A target that cannot be reached now (no route, a network gone) is asked again
        // at the next second.
        for (const std::vector<LanAddress>* list : {&targets, &hosts})
            for (const LanAddress& target : *list)
                SendDatagram(socket, target.ipv4, target.port, query.data(), query.size());
        asked = true;
        askedMs = nowMs;
    }
    // Longer than any announcement: a longer datagram is cut, and so refused.
    std::array<std::uint8_t, QueryBytes> buffer;
    for (int i = 0; i < MaxReadsPerPoll; ++i) {
        std::uint32_t from = 0;
        std::size_t n = 0;
        const Received received = ReceiveDatagram(socket, buffer.data(), buffer.size(), n, &from, nullptr);
        if (received == Received::Nothing) break;
        GameAnnouncement game;
        if (received == Received::Refused || !ReadAnnouncement(std::span(buffer.data(), n), game)) continue;
        Take(LanAddress{from, game.port}, game, nowMs);
    }
    std::erase_if(games, [&](const FoundGame& g) { return nowMs - g.heardMs >= ForgetAfterMs; });
}

void LanFinder::SetHosts(std::vector<LanAddress> given) {
    if (given.size() > MaxHosts) given.resize(MaxHosts);
    if (given == hosts) return;
    hosts = std::move(given);
    asked = false;
}

void LanFinder::Take(const LanAddress& at, const GameAnnouncement& game, std::uint32_t nowMs) {
    // An answer after the next query went out cannot be told from that one's: the round
    // trip is the time since the latest query, and only a second's worth.
    const int roundTrip = int(nowMs - askedMs);
    const auto known = std::find_if(games.begin(), games.end(), [&](const FoundGame& g) { return g.at == at; });
    if (known != games.end()) {
        known->game = game;
        known->heardMs = nowMs;
        known->roundTripMs = roundTrip;
    } else if (games.size() < MaxGames) {
        games.push_back(FoundGame{at, game, nowMs, roundTrip});
    }
}
