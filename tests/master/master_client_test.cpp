// The host's and the joiner's sides of the master servers: against the list itself in
// virtual time, then over UDP on 127.0.0.1 with real masters and ENet links.
#include "master/master_list.h"
#include "master/master_server.h"
#include "net/enet_link.h"
#include "net/introduction_request.h"
#include "net/master_announcer.h"
#include "net/master_finder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Master and Host are the addresses at which the virtual host and master see each other; Listed()
// queries for Game's build.
const LanAddress Master{0xCB00710A, DefaultMasterPort};  // 203.0.113.10
const LanAddress Host{0xC6336401, 28420};                 // the host's public address
const GameAnnouncement Game{77, 28420, 1, 1, 7, "Ann's game"};

// One host and one master joined in virtual time; `masterAnswers` cuts the master off.
struct VirtualNet {
    MasterList list{SipKey{3, 4}};
    // The shared clock in milliseconds: only Run moves it, in 100 ms steps, and both the host and
    // the list read it.
    std::uint32_t now = 5000;
    // Counts every datagram the host sends, whether or not the master gets it.
    int sent = 0;
    bool masterAnswers = true;
    // Sending delivers straight into the list, and the list's answers are fed back to the host
    // within the same call. A whole exchange (heartbeat, challenge, announcement, listed)
    // therefore completes inside one Poll. Datagrams to any address other than Master, or sent
    // while masterAnswers is false, are counted and dropped.
    MasterAnnouncer host{{Master}, Game, [this](const LanAddress& to, std::span<const std::uint8_t> bytes) {
                             ++sent;
                             if (!(to == Master) || !masterAnswers) return;
                             std::vector<Datagram> out;
                             list.Take(Host, bytes, now, out);
                             for (const Datagram& d : out) host.Take(Master, d.bytes, now);
                         }};

    // Runs whole 100 ms steps while t < ms, so Run(100) is one step and Run(250) is three, moving
    // the clock by 300.
    void Run(std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 100) {
            now += 100;
            host.Poll(now);
        }
    }
    std::vector<ListedGame> Listed() {
        std::vector<std::uint8_t> query;
        // Padded to the full datagram size, since the list answers no longer than the query it
        // got; an unpadded query has no room for a game. Only the first page is read, and an
        // answer that is not a page makes std::get throw.
        EXPECT_TRUE(WriteMasterMessage(ListQueryMsg{Game.build, {}}, query, MaxMasterDatagramBytes));
        std::vector<Datagram> out;
        list.Take(LanAddress{1, 1}, query, now, out);
        MasterMessage page;
        if (out.size() != 1 || ReadMasterMessage(out[0].bytes, page) != CodecError::None) return {};
        return std::get<ListPageMsg>(page).games;
    }
};

TEST(MasterAnnouncer, IsListedAndStaysListedWithAHeartbeatEveryTwentySeconds) {
    VirtualNet net;
    net.Run(100);
    // Both go out in one poll because the challenge comes back inside the heartbeat's send.
    EXPECT_EQ(net.sent, 2) << "a heartbeat, then the announcement with its challenge";
    ASSERT_EQ(net.Listed().size(), 1u);
    EXPECT_EQ(net.Listed()[0].at, Host);
    EXPECT_EQ(net.host.PublicAddress(), Host);
    EXPECT_EQ(net.host.ListedBy(net.now), 1);

    net.sent = 0;
    net.Run(5 * 60'000);
    EXPECT_EQ(net.Listed().size(), 1u);
    // At most two datagrams per heartbeat period (a heartbeat and the announcement answering its
    // challenge), plus two. With a twenty-second heartbeat that is 15 periods in five minutes, so
    // at most 32.
    EXPECT_LE(net.sent, 2 * (5 * 60'000 / int(MasterAnnouncer::HeartbeatEveryMs)) + 2);

    // A change of the game reaches the list at once.
    GameAnnouncement fuller = Game;
    fuller.people = 3;
    fuller.free = 5;
    net.host.SetGame(fuller);
    // A single step after SetGame is enough: the new counts do not wait for the next heartbeat.
    net.Run(100);
    EXPECT_EQ(net.Listed().at(0).game.people, 3);
}

TEST(MasterAnnouncer, KeepsAskingAMasterThatDoesNotAnswer) {
    VirtualNet net;
    net.masterAnswers = false;
    net.Run(10'000);
    // With no answers every send is a retry, so one datagram goes out per RetryEveryMs.
    EXPECT_EQ(net.sent, int(10'000 / MasterAnnouncer::RetryEveryMs));
    EXPECT_EQ(net.host.ListedBy(net.now), 0);
    net.masterAnswers = true;
    net.Run(MasterAnnouncer::RetryEveryMs);
    EXPECT_EQ(net.host.ListedBy(net.now), 1);
    // Once the master falls silent, the host no longer counts itself listed there.
    net.masterAnswers = false;
    // After ListedForMs of silence both sides drop the listing: the host's own count and the
    // master's list.
    net.Run(MasterAnnouncer::ListedForMs);
    EXPECT_EQ(net.host.ListedBy(net.now), 0);
    EXPECT_TRUE(net.Listed().empty()) << "and the master has forgotten it";
}

TEST(MasterAnnouncer, TakesOnlyItsMastersAndPunchesTowardsWhomTheyIntroduce) {
    VirtualNet net;
    net.Run(100);
    const LanAddress joiner{0xC6336402, 51000};
    std::vector<std::uint8_t> introduction;
    ASSERT_TRUE(WriteMasterMessage(IntroductionMsg{joiner}, introduction));
    // From Master's IP but port 1: the announcer takes only its masters' exact addresses, port
    // included.
    EXPECT_FALSE(net.host.Take(LanAddress{Master.ipv4, 1}, introduction, net.now)) << "from a stranger";
    EXPECT_EQ(net.host.Punches().Peers(), 0u);
    EXPECT_TRUE(net.host.Take(Master, introduction, net.now));
    EXPECT_EQ(net.host.Punches().Peers(), 1u);
    net.Run(HolePunches::ForMs);
    EXPECT_EQ(net.host.Punches().Peers(), 0u) << "punching stops after a few seconds";
}

// The steady clock in milliseconds, cut to 32 bits; the components take times that wrap, as the
// IntroductionRequest test checks across the wrap.
std::uint32_t NowMs() {
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now().time_since_epoch())
                             .count());
}

// A real master on a port the system picks, served on its own thread until destruction. The
// destructor joins the thread before the members are destroyed; a joinable std::thread being
// destroyed would end the program.
struct ServedMaster {
    std::unique_ptr<MasterServer> server;
    std::atomic<bool> stop = false;
    std::thread serving;
    ServedMaster() {
        std::string error;
        // If Open fails, the failure is recorded, the thread exits at once because `server` is
        // null, and At() gives port 1 so the test fails on its own checks.
        server = MasterServer::Open(0, error);
        EXPECT_TRUE(server) << error;
        serving = std::thread([this] {
            while (server && !stop) server->Serve(10);
        });
    }
    ~ServedMaster() {
        stop = true;
        serving.join();
    }
    LanAddress At() const { return LanAddress{0x7F000001, server ? server->Port() : std::uint16_t(1)}; }
};

// A host announces from its game port to two masters; a joiner's finder lists the game once,
// from both, at the game port; an introduction through a master reaches both sides.
TEST(MasterClients, AHostFoundThroughTwoMastersAndAJoinerIntroducedOverUdp) {
    ServedMaster first, second;
    std::string error;
    auto hostLink = EnetLink::Host("127.0.0.1", 0, 7, error);
    ASSERT_TRUE(hostLink) << error;
    GameAnnouncement game = Game;
    game.port = hostLink->Port();
    MasterAnnouncer announcer({first.At(), second.At()}, game,
                              [&](const LanAddress& to, std::span<const std::uint8_t> b) { hostLink->SendDatagram(to, b); });
    auto finder = MasterFinder::Open({first.At(), second.At()}, Game.build, error);
    ASSERT_TRUE(finder) << error;

    const LanAddress hostAt{0x7F000001, hostLink->Port()};
    // Drains the link's events, hands its raw datagrams to the announcer, then lets the announcer
    // send whatever is due.
    const auto pollHost = [&] {
        LinkEvent e;
        while (hostLink->Poll(e, 0)) {
        }
        for (const LinkDatagram& d : hostLink->TakeDatagrams()) announcer.Take(d.from, d.bytes, NowMs());
        announcer.Poll(NowMs());
    };
    const auto start = std::chrono::steady_clock::now();
    const auto within = [&](int ms) { return std::chrono::steady_clock::now() - start < std::chrono::milliseconds(ms); };
    while (within(5000) && (finder->Games().empty() || finder->Games()[0].masters < 2)) {
        pollHost();
        // The finder polls only once both masters list the host, so its queries find the game at
        // both.
        if (announcer.ListedBy(NowMs()) == 2) finder->Poll(NowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(announcer.PublicAddress(), hostAt);
    ASSERT_EQ(finder->Games().size(), 1u);
    EXPECT_EQ(finder->Games()[0].listed.at, hostAt);
    EXPECT_EQ(finder->Games()[0].listed.game, game);
    EXPECT_EQ(finder->Games()[0].masters, 2);
    EXPECT_EQ(finder->Answered(), 2);

    auto joinLink = EnetLink::Join("127.0.0.1", hostLink->Port(), error);
    ASSERT_TRUE(joinLink) << error;
    // Asks only the first master to introduce the joiner to the host; the host hears of it through
    // the same master.
    IntroductionRequest request({first.At()}, hostAt,
                                [&](const LanAddress& to, std::span<const std::uint8_t> b) { joinLink->SendDatagram(to, b); });
    // The ten seconds count from the test's start, so this phase gets what the first five seconds
    // left.
    while (within(10000) && (!request.Introduced() || announcer.Punches().Peers() == 0)) {
        pollHost();
        LinkEvent e;
        while (joinLink->Poll(e, 0)) {
        }
        for (const LinkDatagram& d : joinLink->TakeDatagrams()) request.Take(d.from, d.bytes, NowMs());
        request.Poll(NowMs());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(request.Introduced());
    EXPECT_EQ(announcer.Punches().Peers(), 1u);
    EXPECT_FALSE(request.GaveUp(NowMs()));
}

TEST(IntroductionRequest, GivesUpWhenNoMasterKnowsTheHost) {
    int asked = 0;
    IntroductionRequest request({Master}, Host, [&](const LanAddress&, std::span<const std::uint8_t>) { ++asked; });
    // The start is 4096 ms before 2^32, so the asking period crosses the wrap and GaveUp must
    // count elapsed time modulo 2^32.
    std::uint32_t now = 0xFFFFF000;  // across the clock's wrap
    // Polls every 100 ms from `now` to `now + AskForMs` inclusive, with no answer ever given.
    for (std::uint32_t t = 0; t <= IntroductionRequest::AskForMs; t += 100) request.Poll(now + t);
    EXPECT_TRUE(request.GaveUp(now + IntroductionRequest::AskForMs));
    EXPECT_EQ(asked, int(IntroductionRequest::AskForMs / IntroductionRequest::AskEveryMs));
    std::vector<std::uint8_t> other;
    ASSERT_TRUE(WriteMasterMessage(IntroductionMsg{LanAddress{1, 2}}, other));
    // An introduction names the host it is for; one to another host is refused even from the right
    // master.
    EXPECT_FALSE(request.Take(Master, other, now)) << "an introduction to another host";
}

}  // namespace
