#include "net/lan_finder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {
// Datagrams read in one poll at most, so that a flood cannot hold the caller.
constexpr int MaxReadsPerPoll = 256;

sockaddr_in SocketAddress(const LanAddress& a) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    s.sin_addr.s_addr = htonl(a.ipv4);
    s.sin_port = htons(a.port);
    return s;
}
}  // namespace

std::unique_ptr<LanFinder> LanFinder::Open(std::vector<LanAddress> targets, std::string& error) {
    const int s = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s < 0) {
        error = std::string("cannot open a socket to look for games: ") + std::strerror(errno);
        return nullptr;
    }
    // Broadcasts are allowed only where the list holds an address beyond this machine.
    const int broadcast =
        std::any_of(targets.begin(), targets.end(), [](const LanAddress& a) { return !IsLoopback(a); });
    sockaddr_in any{};
    any.sin_family = AF_INET;
    socklen_t length = sizeof any;
    if (::setsockopt(s, SOL_SOCKET, SO_BROADCAST, &broadcast, sizeof broadcast) != 0 ||
        ::bind(s, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&any), &length) != 0) {
        error = std::string("cannot open a socket to look for games: ") + std::strerror(errno);
        ::close(s);
        return nullptr;
    }
    return std::unique_ptr<LanFinder>(new LanFinder(s, ntohs(any.sin_port), std::move(targets)));
}

LanFinder::LanFinder(int socket_, std::uint16_t port_, std::vector<LanAddress> targets_)
    : socket(socket_), port(port_), targets(std::move(targets_)) {}

LanFinder::~LanFinder() { ::close(socket); }

void LanFinder::Poll(std::uint32_t nowMs) {
    if (!asked || nowMs - askedMs >= QueryEveryMs) {
        const std::vector<std::uint8_t> query = WriteQuery();
        // A target that cannot be reached now (no route, a network gone) is asked again
        // at the next second.
        for (const LanAddress& target : targets) {
            const sockaddr_in to = SocketAddress(target);
            ::sendto(socket, query.data(), query.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        }
        asked = true;
        askedMs = nowMs;
    }
    // Longer than any announcement: a longer datagram is cut, and so refused.
    std::array<std::uint8_t, QueryBytes> buffer;
    for (int i = 0; i < MaxReadsPerPoll; ++i) {
        sockaddr_in from{};
        socklen_t length = sizeof from;
        const ssize_t n =
            ::recvfrom(socket, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        GameAnnouncement game;
        if (n < 0 || from.sin_family != AF_INET || !ReadAnnouncement(std::span(buffer.data(), std::size_t(n)), game))
            continue;
        Take(LanAddress{ntohl(from.sin_addr.s_addr), game.port}, game, nowMs);
    }
    std::erase_if(games, [&](const FoundGame& g) { return nowMs - g.heardMs >= ForgetAfterMs; });
}

void LanFinder::Take(const LanAddress& at, const GameAnnouncement& game, std::uint32_t nowMs) {
    const auto known = std::find_if(games.begin(), games.end(), [&](const FoundGame& g) { return g.at == at; });
    if (known != games.end()) {
        known->game = game;
        known->heardMs = nowMs;
    } else if (games.size() < MaxGames) {
        games.push_back(FoundGame{at, game, nowMs});
    }
}
