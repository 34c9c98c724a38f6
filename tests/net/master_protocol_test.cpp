/*
 * Round-trip and refusal tests for the master-server codec: each message kind is written with
 * WriteMasterMessage, checked to fit one datagram and to be recognised by IsMasterDatagram, then
 * read back with ReadMasterMessage and compared. Further tests check that a request is at least as
 * long as the answer it can draw, that padding is accepted only on messages that ask, and that
 * malformed or truncated buffers are refused. Byte offsets in the refusal cases are fixed
 * positions in the written layout, so moving a field means updating them.
 */
#include "net/master_protocol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fails the test through EXPECT_TRUE if the writer refuses the message, and still returns whatever
// bytes were written so callers can keep checking.
Bytes Written(const MasterMessage& m, std::size_t padTo = 0) {
    Bytes b;
    EXPECT_TRUE(WriteMasterMessage(m, b, padTo));
    return b;
}

// Builds the largest page that fits one datagram: games with maximum-length names are added while
// a page of one more game would still fit. Each game gets its own address and port (base + i), so
// no two entries are equal.
ListPageMsg FullPage() {
    ListPageMsg page{true, {}};
    std::size_t names = 0;
    // PageBytes(count, nameBytes) predicts the encoded size. With one more game and MaxNameBytes
    // more name bytes, the loop stops just before the page would exceed MaxMasterDatagramBytes.
    for (std::uint32_t i = 0; PageBytes(page.games.size() + 1, names + MaxNameBytes) <= MaxMasterDatagramBytes; ++i) {
        page.games.push_back(ListedGame{{0xC6336401 + i, std::uint16_t(28420 + i)},
                                        {0, std::uint16_t(28420 + i), 1, 2, 6, std::string(MaxNameBytes, 'N')}});
        names += MaxNameBytes;
    }
    return page;
}

TEST(MasterProtocol, EveryMessageReadsBackAsWritten) {
    const MasterMessage cases[] = {
        HeartbeatMsg{},
        ChallengeMsg{0x0123456789ABCDEFull, {0xC6336401, 28420}},
        AnnounceMsg{42, {7, 28420, 0x21, 3, 5, "Ann's game"}},
        ListedMsg{{0xC6336401, 1}},
        ListQueryMsg{7, {0xC6336401, 28420}},
        ListPageMsg{false, {}},
        ListPageMsg{false, {ListedGame{{0x7F000001, 5}, {0, 5, 1, 8, 0, ""}}}},
        FullPage(),
        IntroduceMsg{{0xC6336402, 28420}},
        IntroductionMsg{{0xC6336402, 40000}},
        PunchMsg{},
    };
    for (const MasterMessage& sent : cases) {
        const Bytes bytes = Written(sent);
        // Streaming sent.index() names the failing variant alternative, because the messages print
        // no other way.
        EXPECT_LE(bytes.size(), MaxMasterDatagramBytes) << sent.index();
        EXPECT_TRUE(IsMasterDatagram(bytes));
        MasterMessage got;
        ASSERT_EQ(ReadMasterMessage(bytes, got), CodecError::None) << sent.index();
        // Equality of the whole variant also checks that the reader picked the same alternative as
        // the writer.
        EXPECT_EQ(got, sent) << sent.index();
    }
    // The page of the most games with the longest names fills a datagram and no more.
    EXPECT_GT(PageBytes(FullPage().games.size() + 1, (FullPage().games.size() + 1) * MaxNameBytes),
              MaxMasterDatagramBytes);
    // The written full page must match the size PageBytes predicts, so that function stays in step
    // with the writer.
    EXPECT_EQ(Written(FullPage()).size(), PageBytes(FullPage().games.size(), FullPage().games.size() * MaxNameBytes));
}

// Every message that asks for an answer is at least as long as the answer it can get.
TEST(MasterProtocol, AsksAreAsLongAsTheirAnswers) {
    // The requests are checked against their possible replies, so a reply never outgrows the
    // datagram that drew it. A heartbeat's length is fixed at HeartbeatBytes so that it covers a
    // challenge.
    EXPECT_EQ(Written(HeartbeatMsg{}).size(), HeartbeatBytes);
    EXPECT_GE(HeartbeatBytes, Written(ChallengeMsg{}).size());
    const Bytes shortestAnnounce = Written(AnnounceMsg{0, {0, 1, 0, 0, 0, ""}});
    EXPECT_GE(shortestAnnounce.size(), Written(ChallengeMsg{}).size());
    EXPECT_GE(shortestAnnounce.size(), Written(ListedMsg{}).size());
    EXPECT_GE(Written(IntroduceMsg{{1, 1}}).size(), Written(IntroductionMsg{{1, 1}}).size());
    // A list query can draw a page as large as a datagram, so padding it to MaxMasterDatagramBytes
    // must give exactly that size.
    EXPECT_EQ(Written(ListQueryMsg{}, MaxMasterDatagramBytes).size(), MaxMasterDatagramBytes);
}

TEST(MasterProtocol, PaddingCountsOnlyWhereItIsRoom) {
    MasterMessage got;
    // A list query padded to 600 bytes must still read back as the same message; the padding
    // carries no fields.
    const Bytes query = Written(ListQueryMsg{9, {1, 2}}, 600);
    ASSERT_EQ(ReadMasterMessage(query, got), CodecError::None);
    EXPECT_EQ(got, MasterMessage(ListQueryMsg{9, {1, 2}}));
    Bytes heartbeat = Written(HeartbeatMsg{}, 100);
    EXPECT_EQ(ReadMasterMessage(heartbeat, got), CodecError::None);
    // One byte short of HeartbeatBytes: the reader enforces the minimum length of a request, not
    // just its fields.
    heartbeat.resize(HeartbeatBytes - 1);
    EXPECT_NE(ReadMasterMessage(heartbeat, got), CodecError::None) << "a heartbeat shorter than its answer";
    Bytes listed = Written(ListedMsg{{1, 2}});
    listed.push_back(0);
    // A listed message is an answer, so one extra byte is TrailingBytes rather than accepted
    // padding.
    EXPECT_EQ(ReadMasterMessage(listed, got), CodecError::TrailingBytes);
    Bytes tooLong;
    // Asking for padding beyond one datagram fails, and the output buffer must be left empty
    // rather than partly written.
    EXPECT_FALSE(WriteMasterMessage(ListQueryMsg{}, tooLong, MaxMasterDatagramBytes + 1));
    EXPECT_TRUE(tooLong.empty());
    EXPECT_NE(ReadMasterMessage(Bytes(MaxMasterDatagramBytes + 1, 0), got), CodecError::None);
}

TEST(MasterProtocol, AnythingElseIsRefused) {
    // Copies the buffer and sets one byte, so each case changes a single field of a known good
    // encoding.
    auto with = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    const Bytes introduce = Written(IntroduceMsg{{0x01020304, 28420}});
    const Bytes page = Written(ListPageMsg{false, {ListedGame{{0x7F000001, 5}, {0, 5, 1, 2, 3, "Bo"}}}});
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"nothing", {}},
        {"the local network's query", Bytes{'C', 'V', 'L', 'Q', 1, 0, 0, 0}},
        {"an unknown kind", with(introduce, 3, 'Z')},
        {"a kind of zero", with(introduce, 3, 0)},
        {"another version", with(introduce, 4, MasterVersion + 1)},
        {"port 0 to introduce", with(with(introduce, 9, 0), 10, 0)},
        {"a page flag beyond yes", with(page, 5, 2)},
        {"a page of more people than a game has", with(page, 14, 9)},
        {"a page's game at port 0", with(with(page, 11, 0), 12, 0)},
        {"a page that claims more games than it holds", with(page, 6, 2)},
        {"a name no one can print", with(page, page.size() - 1, 0x07)},
    };
    for (const auto& c : cases) {
        MasterMessage got;
        EXPECT_NE(ReadMasterMessage(c.bytes, got), CodecError::None) << c.what;
    }
    // Every proper prefix of a valid page, from zero bytes up, must be refused, whatever error the
    // reader reports.
    for (std::size_t n = 0; n < page.size(); ++n) {
        MasterMessage got;
        EXPECT_NE(ReadMasterMessage(std::span(page.data(), n), got), CodecError::None) << "cut to " << n;
    }
    // A two-byte fragment must not be taken for a master datagram.
    EXPECT_FALSE(IsMasterDatagram(Bytes{'C', 'V'}));
}

}  // namespace
