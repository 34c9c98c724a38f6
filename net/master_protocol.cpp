/*
 * Encodes and decodes the master protocol with one Serialize per message, a template shared by
 * ByteWriter and ByteReader so that both follow one layout. WriteMasterMessage writes the head,
 * dispatches on the alternative and pads. ReadMasterMessage checks the head, maps the kind letter
 * to an alternative index, reads through ReadAlternative, then applies each kind's length rule.
 */
#include "net/master_protocol.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

// Layout: "CVM", the letter of the message's kind, the version (one byte), then the fields:
// addresses as 4 bytes of IPv4 and 2 of port, challenges and builds 8 bytes, all
// little-endian; a listed game as its address and the fields a list shows.

namespace {

// The letter of each kind, in the order of MasterMessage.
constexpr std::string_view Letters = "HCALQGIJP";
// A MasterMessage alternative without a letter stops the build here.
static_assert(Letters.size() == std::variant_size_v<MasterMessage>);
constexpr std::string_view Prefix = "CVM";
constexpr std::size_t HeadBytes = 5;
// The head, the flag and the count of a page.
constexpr std::size_t PageHeadBytes = HeadBytes + 2;
constexpr std::size_t ShortestListedGameBytes = 4 + 2 + 3 + 1;
// Caps the games a reader accepts on one page: (1200 - 7) / 10 = 119.
constexpr std::size_t MaxPageGames = (MaxMasterDatagramBytes - PageHeadBytes) / ShortestListedGameBytes;

template <class S>
void Address(S& s, LanAddress& a) {
    s.U32(a.ipv4);
    s.U16(a.port);
}

template <class S>
void Flag(S& s, bool& flag) {
    std::uint8_t v = flag ? 1 : 0;
    s.U8(v);
    s.Check(v <= 1);
    // Any byte other than 0 or 1 fails the read, so a flag has one encoding.
    if constexpr (S::Reading) flag = v == 1;
}

template <class S>
void Serialize(S&, HeartbeatMsg&) {}

template <class S>
void Serialize(S& s, ChallengeMsg& m) {
    s.U64(m.challenge);
    Address(s, m.seen);
}

template <class S>
void Serialize(S& s, AnnounceMsg& m) {
    s.U64(m.challenge);
    DescribeGame(s, m.game);
}

template <class S>
void Serialize(S& s, ListedMsg& m) {
    Address(s, m.seen);
}

template <class S>
void Serialize(S& s, ListQueryMsg& m) {
    s.U64(m.build);
    Address(s, m.after);
}

template <class S>
void Serialize(S& s, ListPageMsg& m) {
    Flag(s, m.more);
    s.Items(m.games, 0, MaxPageGames);
    for (ListedGame& g : m.games) {
        Address(s, g.at);
        // A listed game with port 0 is refused. The reader then copies the address's port into the
        // game, since the page does not carry it.
        s.Check(g.at.port != 0);
        DescribeGameShown(s, g.game);
        if constexpr (S::Reading) g.game.port = g.at.port;
    }
}

template <class S>
void Serialize(S& s, IntroduceMsg& m) {
    Address(s, m.host);
    s.Check(m.host.port != 0);
}

template <class S>
void Serialize(S& s, IntroductionMsg& m) {
    Address(s, m.other);
    s.Check(m.other.port != 0);
}

template <class S>
void Serialize(S&, PunchMsg&) {}

template <std::size_t I = 0>
void ReadAlternative(ByteReader& r, std::size_t kind, MasterMessage& out) {
    if constexpr (I < std::variant_size_v<MasterMessage>) {
        // Recursion over the compile-time index emplaces the alternative whose index equals kind
        // and reads it. A kind past the last reads nothing.
        if (kind == I) return Serialize(r, out.emplace<I>());
        ReadAlternative<I + 1>(r, kind, out);
    }
}

}  // namespace

std::size_t PageBytes(std::size_t games, std::size_t nameBytes) {
    // E.g. 3 games whose names hold 12 characters take 7 + 30 + 12 = 49 bytes.
    return PageHeadBytes + games * ShortestListedGameBytes + nameBytes;
}

bool WriteMasterMessage(const MasterMessage& message, std::vector<std::uint8_t>& out, std::size_t padTo) {
    out.clear();
    ByteWriter w(out, MaxMasterDatagramBytes);
    w.Magic(Prefix);
    w.U8(std::uint8_t(Letters[message.index()]));
    w.Version(MasterVersion);
    // A writer only reads the message it is given.
    std::visit([&w](const auto& m) { Serialize(w, const_cast<std::remove_cvref_t<decltype(m)>&>(m)); }, message);
    // A padTo beyond the datagram limit fails as Full, like an overlong message.
    w.Check(padTo <= MaxMasterDatagramBytes, CodecError::Full);
    if (std::holds_alternative<HeartbeatMsg>(message)) padTo = std::max(padTo, HeartbeatBytes);
    if (!w.Ok()) {
        out.clear();
        return false;
    }
    if (out.size() < padTo) out.resize(padTo, 0);
    return true;
}

CodecError ReadMasterMessage(std::span<const std::uint8_t> bytes, MasterMessage& out) {
    if (bytes.size() > MaxMasterDatagramBytes) return CodecError::TrailingBytes;
    ByteReader r(bytes);
    r.Magic(Prefix);
    std::uint8_t letter = 0;
    r.U8(letter);
    const std::size_t kind = Letters.find(char(letter));
    // An unknown letter fails here, and the Ok test below keeps ReadAlternative from ever seeing
    // npos.
    r.Check(letter != 0 && kind != std::string_view::npos);
    r.Version(MasterVersion);
    if (r.Ok()) ReadAlternative(r, kind, out);
    if (!r.Ok()) return r.Error();
    // A heartbeat must arrive fully padded, else it would draw a challenge longer than itself.
    // Every kind but heartbeats and list queries must end exactly.
    if (std::holds_alternative<HeartbeatMsg>(out)) {
        r.Check(bytes.size() >= HeartbeatBytes, CodecError::Truncated);
    } else if (!std::holds_alternative<ListQueryMsg>(out)) {
        r.Finish();
    }
    return r.Error();
}

bool IsMasterDatagram(std::span<const std::uint8_t> bytes) {
    // Only the prefix is compared; kind and version are left to ReadMasterMessage.
    return bytes.size() >= Prefix.size() && std::equal(Prefix.begin(), Prefix.end(), bytes.begin());
}
