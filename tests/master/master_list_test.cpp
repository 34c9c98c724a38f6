/*
 * Tests MasterList on its own, with no sockets: datagrams go in through Take at a clock the
 * fixture moves by hand, and the answers come back as Datagrams to check. A host is listed by
 * sending a heartbeat, reading the challenge it gets back and returning that challenge in an
 * announcement from the same address and port; ChallengeFor and Announce run that exchange. Listed
 * pages through the list by sending each query again with `after` set to the last game of the page
 * before. Because every test goes through the fixture's Take, every answer in every test is
 * checked against the size of its query.
 */
#include "master/master_list.h"
#include "master/siphash.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

const LanAddress HostA{0xC6336401, 28420};   // 198.51.100.1:28420
const LanAddress HostB{0xC6336402, 28420};   // 198.51.100.2:28420
const LanAddress Asker{0xCB00710A, 40000};   // 203.0.113.10:40000
// Every announcement and query uses this build unless a test gives another; the list answers a
// query only with games of its build.
constexpr std::uint64_t Build = 77;

// Encodes a message, padded to padTo bytes when that is given, and records a failure if it cannot
// be encoded.
Bytes Bytes_(const MasterMessage& m, std::size_t padTo = 0) {
    Bytes b;
    EXPECT_TRUE(WriteMasterMessage(m, b, padTo));
    return b;
}

// A datagram that does not decode records a failure and yields a default-constructed message.
MasterMessage Read(const Datagram& d) {
    MasterMessage m;
    EXPECT_EQ(ReadMasterMessage(d.bytes, m), CodecError::None);
    return m;
}

class MasterListTest : public ::testing::Test {
protected:
    MasterList list{SipKey{0x1234, 0x5678}};
    // The fixture's clock in milliseconds; only the tests move it, so each budget and challenge
    // period is crossed exactly when a test says.
    std::uint64_t now = 1'000'000;

    // Every answer goes to the one who asked, no longer than what it answers.
    std::vector<Datagram> Take(const LanAddress& from, const Bytes& bytes) {
        std::vector<Datagram> out;
        list.Take(from, bytes, now, out);
        for (const Datagram& d : out) {
            // Since no answer is longer than its query, a sender never gets back more bytes than
            // were sent in its name.
            EXPECT_LE(d.bytes.size(), bytes.size());
            EXPECT_LE(d.bytes.size(), MaxMasterDatagramBytes);
        }
        return out;
    }
    std::vector<Datagram> Take(const LanAddress& from, const MasterMessage& m, std::size_t padTo = 0) {
        return Take(from, Bytes_(m, padTo));
    }

    // Returns 0 when no answer comes, so Announce then sends a challenge of 0 and fails. The
    // `seen` check shows the list tells the host the address and port it arrived from.
    std::uint64_t ChallengeFor(const LanAddress& host) {
        const auto out = Take(host, HeartbeatMsg{});
        EXPECT_EQ(out.size(), 1u);
        if (out.empty()) return 0;
        EXPECT_EQ(out[0].to, host);
        const auto challenge = std::get<ChallengeMsg>(Read(out[0]));
        EXPECT_EQ(challenge.seen, host);
        return challenge.challenge;
    }

    // True only when the announcement's one answer is ListedMsg. The announcement claims port 1;
    // the list shows the port it saw instead.
    bool Announce(const LanAddress& host, const std::string& name = "game", std::uint64_t build = Build) {
        const auto out = Take(host, AnnounceMsg{ChallengeFor(host), {build, 1, 1, 2, 6, name}});
        return out.size() == 1 && std::holds_alternative<ListedMsg>(Read(out[0]));
    }

    // Each query is padded to `room`, which caps how much each page may hold. The loop stops on no
    // answer, on a page without `more`, on an empty page (an empty page with `more` set would ask
    // the same query forever), or after 999 pages.
    std::vector<ListedGame> Listed(std::uint64_t build = Build, std::size_t room = MaxMasterDatagramBytes,
                                   int* pages = nullptr) {
        std::vector<ListedGame> all;
        ListQueryMsg query{build, {}};
        for (int page = 1; page < 1000; ++page) {
            const auto out = Take(Asker, query, room);
            if (out.empty()) break;
            EXPECT_EQ(out[0].to, Asker);
            const auto got = std::get<ListPageMsg>(Read(out[0]));
            all.insert(all.end(), got.games.begin(), got.games.end());
            if (pages) *pages = page;
            if (!got.more || got.games.empty()) break;
            // The next query starts after the last address returned, so the games come back in the
            // order of their addresses, as the paging test expects.
            query.after = got.games.back().at;
            now += 1000;  // a page a second keeps within the asker's budget
        }
        return all;
    }
};

// The key and the message are fixed, and the message is the fifteen bytes 0 to 14.
TEST(SipHash, MatchesTheReferenceVector) {
    Bytes message(15);
    for (std::size_t i = 0; i < message.size(); ++i) message[i] = std::uint8_t(i);
    EXPECT_EQ(SipHash(SipKey{0x0706050403020100ull, 0x0f0e0d0c0b0a0908ull}, message), 0xa129ca6149be45e5ull);
}

TEST_F(MasterListTest, AHostIsListedOnceItReturnsItsChallengeFromItsAddress) {
    EXPECT_TRUE(Announce(HostA, "Ann's game"));
    const auto games = Listed();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].at, HostA);
    // Announced as {77, 1, 1, 2, 6} from HostA, the game is listed as {0, 28420, 1, 2, 6}: the
    // port becomes the one the list saw, and the build reads 0.
    EXPECT_EQ(games[0].game, (GameAnnouncement{0, HostA.port, 1, 2, 6, "Ann's game"}));
    // A heartbeat alone lists nothing.
    ChallengeFor(HostB);
    EXPECT_EQ(list.Games(), 1u);
}

TEST_F(MasterListTest, AForgedAnnouncementIsNotListed) {
    // This challenge holds only for Asker's address, so sending it as from HostA must fail like a
    // guess.
    const std::uint64_t forgersOwn = ChallengeFor(Asker);
    const struct {
        const char* what;
        std::uint64_t challenge;
    } cases[] = {
        {"a guessed challenge", 0x0123456789ABCDEFull},
        {"the forger's own challenge, sent as from another address", forgersOwn},
    };
    for (const auto& c : cases) {
        const auto out = Take(HostA, AnnounceMsg{c.challenge, {Build, 1, 1, 2, 6, "forged"}});
        // The one answer, a fresh challenge, goes to the forged address, which never asked.
        ASSERT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(out[0].to, HostA);
        EXPECT_TRUE(std::holds_alternative<ChallengeMsg>(Read(out[0]))) << c.what;
        EXPECT_EQ(list.Games(), 0u) << c.what;
    }
    // Another port of the same address is another socket: its challenge differs too.
    const std::uint64_t challenge = ChallengeFor(HostA);
    // Same IP as HostA but port 28421: the challenge is bound to the whole address, port included.
    Take(LanAddress{HostA.ipv4, 28421}, AnnounceMsg{challenge, {Build, 1, 1, 2, 6, "x"}});
    EXPECT_EQ(list.Games(), 0u);
}

TEST_F(MasterListTest, AChallengeHoldsForAPeriodOrTwoAndNoLonger) {
    const std::uint64_t challenge = ChallengeFor(HostA);
    // One full period later the challenge is still taken; three periods after it was issued it is
    // not.
    now += Challenges::PeriodMs;
    EXPECT_EQ(Take(HostA, AnnounceMsg{challenge, {Build, 1, 1, 2, 6, "x"}}).size(), 1u);
    EXPECT_EQ(list.Games(), 1u);
    now += 2 * Challenges::PeriodMs;
    const auto out = Take(HostA, AnnounceMsg{challenge, {Build, 1, 1, 3, 5, "x"}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<ChallengeMsg>(Read(out[0]))) << "a stale challenge gets a fresh one";
}

TEST_F(MasterListTest, ASilentHostLeavesTheListWithinAMinute) {
    ASSERT_TRUE(Announce(HostA));
    ASSERT_TRUE(Announce(HostB));
    // B announces again at seconds 19, 39 and 59, every twenty seconds; A is silent for all sixty.
    for (int s = 0; s < 60; ++s) {
        now += 1000;
        if (s % 20 == 19) {
            ASSERT_TRUE(Announce(HostB));  // B keeps its heartbeat, A is silent
        }
        Take(Asker, Bytes{1, 2, 3});                    // anything at all passes the time
    }
    const auto games = Listed();
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].at, HostB);
}

TEST_F(MasterListTest, TheListIsBoundedPerAddressAndInAll) {
    // Ports 1 to MaxGamesPerAddress, all on HostA's IP, fill that address's share; port 999 is one
    // more.
    for (std::uint16_t port = 1; port <= MasterList::MaxGamesPerAddress; ++port)
        ASSERT_TRUE(Announce(LanAddress{HostA.ipv4, port}));
    EXPECT_FALSE(Announce(LanAddress{HostA.ipv4, 999})) << "one address more than its share";
    EXPECT_EQ(list.Games(), MasterList::MaxGamesPerAddress);

    // Each new address announces once, so no per-address budget is reached before the list holds
    // MaxGames.
    for (std::uint32_t i = 0; list.Games() < MasterList::MaxGames; ++i) {
        now += 1;  // within every budget: each address announces once
        ASSERT_TRUE(Announce(LanAddress{0x0A000000 + i, 1}));
    }
    EXPECT_FALSE(Announce(HostB)) << "a full list takes no more";
    // Both refusals in this test count as a full list: the per-address one at port 999 and
    // HostB's.
    EXPECT_EQ(list.Stats().listFull, 2u);
    EXPECT_EQ(list.Games(), MasterList::MaxGames);
}

TEST_F(MasterListTest, AListTakesAsManyPagesAsItNeedsEachNoLongerThanItsQuery) {
    // A hundred games with twenty-letter names, and one game of another build that the build's
    // query must leave out.
    for (std::uint32_t i = 0; i < 100; ++i) ASSERT_TRUE(Announce(LanAddress{0x0A000000 + i, 28420}, std::string(20, 'a' + i % 26)));
    ASSERT_TRUE(Announce(HostB, "another build", Build + 1));
    for (const std::size_t room : {MaxMasterDatagramBytes, std::size_t(300)}) {
        int pages = 0;
        const auto games = Listed(Build, room, &pages);
        ASSERT_EQ(games.size(), 100u) << room;
        for (std::uint32_t i = 0; i < 100; ++i) EXPECT_EQ(games[i].at, (LanAddress{0x0A000000 + i, 28420}));
        // With queries of the full datagram size the hundred games take 3 pages; with 300-byte
        // queries they take 12.
        EXPECT_EQ(pages, room == MaxMasterDatagramBytes ? 3 : 12) << room;
    }
    EXPECT_EQ(Listed(Build + 1).size(), 1u);
    EXPECT_TRUE(Listed(Build + 2).empty());
    // A query with no room for a game gets a page that says more follow.
    const auto out = Take(Asker, ListQueryMsg{Build, {}});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(Read(out[0]), MasterMessage(ListPageMsg{true, {}}));
}

TEST_F(MasterListTest, OneAddressGetsABoundedNumberOfAnswersASecond) {
    int answered = 0;
    // All hundred heartbeats arrive at the same `now`, so only PerSecond of them are answered.
    for (int i = 0; i < 100; ++i) answered += int(Take(Asker, HeartbeatMsg{}).size());
    EXPECT_EQ(answered, int(AnswerBudget::PerSecond));
    EXPECT_EQ(Take(HostA, HeartbeatMsg{}).size(), 1u) << "another address has a budget of its own";
    now += 1000;
    EXPECT_EQ(Take(Asker, HeartbeatMsg{}).size(), 1u) << "the next second";
}

TEST_F(MasterListTest, AnIntroductionTellsEachSideTheOther) {
    ASSERT_TRUE(Announce(HostA));
    const LanAddress joiner{0xC6336402, 51000};
    const auto out = Take(joiner, IntroduceMsg{HostA});
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].to, HostA);
    EXPECT_EQ(Read(out[0]), MasterMessage(IntroductionMsg{joiner}));
    EXPECT_EQ(out[1].to, joiner);
    EXPECT_EQ(Read(out[1]), MasterMessage(IntroductionMsg{HostA}));

    EXPECT_TRUE(Take(joiner, IntroduceMsg{HostB}).empty()) << "a host that is not listed";
    // However many ask, a host hears of a few a second.
    int toHost = 0;
    for (std::uint32_t i = 0; i < 50; ++i)
        for (const Datagram& d : Take(LanAddress{0x0B000000 + i, 1}, IntroduceMsg{HostA})) toHost += d.to == HostA;
    // One less than IntroductionsPerSecond: the joiner's own introduction to HostA took one
    // earlier in the same second, since `now` has not moved.
    EXPECT_EQ(toHost, int(MasterList::IntroductionsPerSecond) - 1);
}

TEST_F(MasterListTest, WhatIsNotAQuestionForTheMasterGetsNoAnswer) {
    // Empty, one byte over the limit, and messages only a master sends: none of them is a question
    // for the list.
    const Bytes cases[] = {
        {},
        Bytes(MaxMasterDatagramBytes + 1, 'C'),
        Bytes_(ChallengeMsg{1, HostA}),
        Bytes_(ListedMsg{HostA}),
        Bytes_(ListPageMsg{}),
        Bytes_(IntroductionMsg{HostA}),
        Bytes_(PunchMsg{}),
    };
    for (const Bytes& b : cases) EXPECT_TRUE(Take(Asker, b).empty());
    EXPECT_TRUE(Take(LanAddress{Asker.ipv4, 0}, HeartbeatMsg{}).empty()) << "from port 0";
}

}  // namespace
