#include "net/lan_discovery.h"

#include <string_view>

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

// A query: "CVLQ", the asker's layout version, zeros up to QueryBytes. An announcement:
// "CVLA", the layout version, the build (8 bytes) and the port (2 bytes) little-endian,
// the rules, people and free places (a byte each), the name's length and its characters.
// A datagram beginning with "CV" is, to ENet, one for peer 854, which no host of ours has.

namespace {

constexpr std::string_view QueryMagic = "CVLQ";
constexpr std::string_view AnswerMagic = "CVLA";
constexpr std::size_t AnswerHeadBytes = 4 + 1 + 8 + 2 + 3 + 1;

static_assert(AnswerHeadBytes + MaxNameBytes <= QueryBytes, "an answer is never longer than its query");

template <class S>
void Serialize(S& s, GameAnnouncement& game) {
    s.Magic(AnswerMagic);
    s.Version(DiscoveryVersion);
    DescribeGame(s, game);
}

}  // namespace

std::vector<std::uint8_t> WriteQuery() {
    std::vector<std::uint8_t> bytes;
    ByteWriter w(bytes, QueryBytes);
    w.Magic(QueryMagic);
    w.Version(DiscoveryVersion);
    bytes.resize(QueryBytes, 0);
    return bytes;
}

bool IsQuery(std::span<const std::uint8_t> bytes) {
    ByteReader r(bytes);
    r.Magic(QueryMagic);
    return r.Ok() && bytes.size() >= QueryBytes;
}

std::vector<std::uint8_t> WriteAnnouncement(const GameAnnouncement& game) {
    std::vector<std::uint8_t> bytes;
    ByteWriter w(bytes, QueryBytes);
    // A writer only reads the announcement it is given.
    Serialize(w, const_cast<GameAnnouncement&>(game));
    if (!w.Ok()) bytes.clear();
    return bytes;
}

bool ReadAnnouncement(std::span<const std::uint8_t> bytes, GameAnnouncement& out) {
    GameAnnouncement game;
    ByteReader r(bytes);
    Serialize(r, game);
    r.Finish();
    if (!r.Ok()) return false;
    out = std::move(game);
    return true;
}
