/*
 * Checks the LAN discovery wire format and address text. Announcements must read back exactly as
 * written, the writer must refuse anything the reader would refuse, and the reader must reject
 * every byte sequence other than one whole announcement while leaving its output untouched.
 * Queries are recognised by magic and length alone, and addresses parse with or without a port,
 * leaving the output unchanged on failure.
 */
#include "net/lan_addresses.h"
#include "net/lan_discovery.h"

#include "codec/text.h"
#include "sim/players.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Base for the round trip and for every damaged copy below.
const GameAnnouncement Sample{0x0123456789ABCDEFull, 28421, 0x21, 3, 5, "Ann's game"};

TEST(LanDiscovery, AnnouncementReadsBackAsWritten) {
    const GameAnnouncement cases[] = {
        Sample,
        {1, 1, 0, 8, 0, std::string(MaxNameBytes, 'W')},  // a full game with the longest name
        {1, 65535, 0, 0, 8, ""},                          // a game known by its address
    };
    for (const GameAnnouncement& sent : cases) {
        const Bytes bytes = WriteAnnouncement(sent);
        // No announcement is larger than a query, so an answer is never bigger than the datagram
        // that asked for it.
        EXPECT_LE(bytes.size(), QueryBytes);
        GameAnnouncement got;
        ASSERT_TRUE(ReadAnnouncement(bytes, got)) << sent.name;
        EXPECT_EQ(got, sent);
    }
}

// The writer keeps the reader's bounds: an announcement it would refuse is never sent.
TEST(LanDiscovery, AnnouncementOutOfBoundsIsNotWritten) {
    const struct {
        const char* what;
        GameAnnouncement game;
    } cases[] = {
        {"a name too long", {1, 2, 0, 1, 1, std::string(MaxNameBytes + 1, 'x')}},
        {"a name no one can print", {1, 2, 0, 1, 1, "tab\there"}},
        {"more people and places than a game has", {1, 2, 0, MaxPlayers, 1, "x"}},
        {"port 0", {1, 0, 0, 1, 1, "x"}},
    };
    // An empty result is how the writer refuses.
    for (const auto& c : cases) EXPECT_TRUE(WriteAnnouncement(c.game).empty()) << c.what;
}

// The byte offsets changed below follow the layout the cases use: magic up to byte 3, layout at 4,
// port at 13 and 14, people and places at 16 and 17, name length at 18 and the name from 19.
TEST(LanDiscovery, AnythingButOneWholeAnnouncementIsRefusedAndChangesNothing) {
    const Bytes good = WriteAnnouncement(Sample);
    auto with = [&](const std::function<void(Bytes&)>& change) {
        Bytes b = good;
        change(b);
        return b;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"a query", WriteQuery()},
        {"another magic", with([](Bytes& b) { b[3] = 'Q'; })},
        {"another layout", with([](Bytes& b) { b[4] = DiscoveryVersion + 1; })},
        {"port 0", with([](Bytes& b) { b[13] = b[14] = 0; })},
        {"more people than a game has", with([](Bytes& b) { b[16] = 9; b[17] = 0; })},
        {"people and places beyond a game", with([](Bytes& b) { b[16] = 4; b[17] = 5; })},
        {"a name longer than its bound", with([](Bytes& b) { b[18] = MaxNameBytes + 1; b.resize(19 + MaxNameBytes + 1, 'x'); })},
        {"a name length past the end", with([](Bytes& b) { b[18] = std::uint8_t(b[18] + 1); })},
        {"a byte after the name", with([](Bytes& b) { b.push_back('x'); })},
        {"a name byte no one can print", with([](Bytes& b) { b.back() = 0x7F; })},
    };
    for (const Case& c : cases) {
        // The output is filled beforehand so any partial write by a refused read would show.
        GameAnnouncement got = Sample;
        got.name = "unchanged";
        EXPECT_FALSE(ReadAnnouncement(c.bytes, got)) << c.what;
        EXPECT_EQ(got.name, "unchanged") << c.what;
    }
    // Every proper prefix of a good announcement, including the empty one, must be refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        GameAnnouncement got;
        EXPECT_FALSE(ReadAnnouncement(std::span(good.data(), n), got)) << "cut to " << n << " bytes";
    }
}

TEST(LanDiscovery, QueriesAreKnownByMagicAndLengthOnly) {
    const Bytes query = WriteQuery();
    EXPECT_TRUE(IsQuery(query));
    Bytes later = query;
    later[4] = DiscoveryVersion + 1;
    later.resize(QueryBytes + 100, 0xAB);
    EXPECT_TRUE(IsQuery(later)) << "a later layout's query is answered too";
    EXPECT_FALSE(IsQuery(std::span(query.data(), QueryBytes - 1))) << "a short query would make the answer the larger";
    EXPECT_FALSE(IsQuery(Bytes{}));
    Bytes other = query;
    other[0] = 'X';
    EXPECT_FALSE(IsQuery(other));
    EXPECT_FALSE(IsQuery(WriteAnnouncement(Sample)));
}

// On success the address is written, with DefaultGamePort when no port is given; on failure it
// stays {1, 1} and the error text contains the input. Ports 0 and above 65535, short forms,
// surrounding text and IPv6 are refused.
TEST(LanAddresses, ParsesAnAddressWithOrWithoutItsPort) {
    struct Case {
        const char* text;
        bool ok;
        std::uint32_t ipv4;
        std::uint16_t port;
    } cases[] = {
        {"127.0.0.1", true, 0x7F000001, DefaultGamePort},
        {"127.0.0.1:5000", true, 0x7F000001, 5000},
        {"192.168.1.255:1", true, 0xC0A801FF, 1},
        {"10.0.0.7:65535", true, 0x0A000007, 65535},
        {"", false, 0, 0},
        {"localhost", false, 0, 0},
        {"127.1", false, 0, 0},
        {"256.0.0.1", false, 0, 0},
        {" 127.0.0.1", false, 0, 0},
        {"127.0.0.1:", false, 0, 0},
        {"127.0.0.1:0", false, 0, 0},
        {"127.0.0.1:65536", false, 0, 0},
        {"127.0.0.1:123456", false, 0, 0},
        {"127.0.0.1:-5", false, 0, 0},
        {"127.0.0.1:80x", false, 0, 0},
        {"127.0.0.1:80:90", false, 0, 0},
        {":5000", false, 0, 0},
        {"::1", false, 0, 0},
    };
    for (const Case& c : cases) {
        LanAddress a{1, 1};
        std::string error;
        EXPECT_EQ(ParseLanAddress(c.text, a, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(a, (LanAddress{c.ipv4, c.port})) << c.text;
        } else {
            EXPECT_EQ(a, (LanAddress{1, 1})) << c.text;
            EXPECT_NE(error.find(c.text), std::string::npos) << "names what it was given: " << error;
        }
    }
    // Formatting gives a dotted quad and port, the same form the parser takes.
    EXPECT_EQ(FormatLanAddress({0xC0A801FF, 28420}), "192.168.1.255:28420");
    const std::vector<LanAddress> given{{0x7F000001, 40000}};
    // When addresses are given, QueryAddresses returns exactly that list.
    EXPECT_EQ(QueryAddresses(given), given) << "addresses given are the only ones asked";
}

}  // namespace
