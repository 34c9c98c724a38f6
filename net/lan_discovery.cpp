#include "net/lan_discovery.h"

#include <algorithm>

#include "net/packets.h"

// A query: "CVLQ", the asker's layout version, zeros up to QueryBytes. An announcement:
// "CVLA", the layout version, the build (8 bytes) and the port (2 bytes) little-endian,
// the rules, people and free places (a byte each), the name's length and its bytes. A
// datagram beginning with "CV" is, to ENet, one for peer 854, which no host of ours has.

namespace {

constexpr std::uint8_t QueryMagic[4] = {'C', 'V', 'L', 'Q'};
constexpr std::uint8_t AnswerMagic[4] = {'C', 'V', 'L', 'A'};
constexpr std::size_t AnswerHeadBytes = 4 + 1 + 8 + 2 + 3 + 1;

static_assert(AnswerHeadBytes + MaxGameNameBytes <= QueryBytes, "an answer is never longer than its query");

bool StartsWith(std::span<const std::uint8_t> bytes, const std::uint8_t (&magic)[4]) {
    return bytes.size() >= 4 && std::equal(magic, magic + 4, bytes.begin());
}

bool Printable(std::uint8_t c) { return c >= 0x20 && c <= 0x7E; }

}  // namespace

std::vector<std::uint8_t> WriteQuery() {
    std::vector<std::uint8_t> bytes(QueryBytes, 0);
    std::copy(QueryMagic, QueryMagic + 4, bytes.begin());
    bytes[4] = DiscoveryVersion;
    return bytes;
}

bool IsQuery(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= QueryBytes && StartsWith(bytes, QueryMagic);
}

std::vector<std::uint8_t> WriteAnnouncement(const GameAnnouncement& game) {
    std::vector<std::uint8_t> out(AnswerMagic, AnswerMagic + 4);
    out.push_back(DiscoveryVersion);
    for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(game.build >> (8 * i)));
    out.push_back(std::uint8_t(game.port));
    out.push_back(std::uint8_t(game.port >> 8));
    out.push_back(game.rules);
    out.push_back(std::min<std::uint8_t>(game.people, MaxPeople));
    out.push_back(std::min<std::uint8_t>(game.free, std::uint8_t(MaxPeople - out.back())));
    const std::size_t n = std::min(game.name.size(), MaxGameNameBytes);
    out.push_back(std::uint8_t(n));
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = std::uint8_t(game.name[i]);
        out.push_back(Printable(c) ? c : '?');
    }
    return out;
}

bool ReadAnnouncement(std::span<const std::uint8_t> bytes, GameAnnouncement& out) {
    if (bytes.size() < AnswerHeadBytes || !StartsWith(bytes, AnswerMagic) || bytes[4] != DiscoveryVersion)
        return false;
    GameAnnouncement game;
    for (int i = 0; i < 8; ++i) game.build |= std::uint64_t(bytes[5 + i]) << (8 * i);
    game.port = std::uint16_t(bytes[13] | bytes[14] << 8);
    game.rules = bytes[15];
    game.people = bytes[16];
    game.free = bytes[17];
    const std::size_t n = bytes[18];
    if (game.port == 0 || game.people + game.free > MaxPeople || n > MaxGameNameBytes ||
        bytes.size() != AnswerHeadBytes + n)
        return false;
    const auto name = bytes.subspan(AnswerHeadBytes);
    if (!std::all_of(name.begin(), name.end(), Printable)) return false;
    game.name.assign(name.begin(), name.end());
    out = std::move(game);
    return true;
}
