#include "net/lan_finder.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "net/enet_link.h"

// Hosts and finders on 127.0.0.1 only, ports chosen by the system, every loop bounded in
// time. Nothing here broadcasts: every finder is given the loopback address to ask.

namespace {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Loopback = 0x7F000001;

std::uint32_t NowMs() {
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count());
}

std::unique_ptr<EnetLink> Host(const GameAnnouncement* game) {
    std::string error;
    auto link = EnetLink::Host("127.0.0.1", 0, 7, error);
    EXPECT_TRUE(link) << error;
    if (link && game) link->Announce(*game);
    return link;
}

std::unique_ptr<LanFinder> Finder(std::uint16_t port) {
    std::string error;
    auto finder = LanFinder::Open({LanAddress{Loopback, port}}, error);
    EXPECT_TRUE(finder) << error;
    return finder;
}

// Polls the host and the finder until `done` or `ms` pass; the milliseconds it took.
int PumpUntil(EnetLink& host, LanFinder& finder, int ms, const std::function<bool()>& done) {
    const auto start = Clock::now();
    LinkEvent e;
    while (Clock::now() - start < std::chrono::milliseconds(ms)) {
        while (host.Poll(e, 1)) {
        }
        finder.Poll(NowMs());
        if (done()) return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
    }
    return -1;
}

// A plain socket on 127.0.0.1 for sending what a host or a finder would not.
struct RawSocket {
    int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    RawSocket() {
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(Loopback);
        bind(fd, reinterpret_cast<const sockaddr*>(&at), sizeof at);
    }
    ~RawSocket() { close(fd); }
    std::uint16_t Port() const {
        sockaddr_in at{};
        socklen_t length = sizeof at;
        getsockname(fd, reinterpret_cast<sockaddr*>(&at), &length);
        return ntohs(at.sin_port);
    }
    void SendTo(std::uint16_t port, const Bytes& bytes) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_addr.s_addr = htonl(Loopback);
        to.sin_port = htons(port);
        sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    }
    // Whatever reaches it within `ms`.
    std::vector<Bytes> Received(int ms) const {
        std::vector<Bytes> got;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) {
            Bytes b(2048);
            const ssize_t n = recv(fd, b.data(), b.size(), 0);
            if (n < 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            b.resize(std::size_t(n));
            got.push_back(b);
        }
        return got;
    }
};

TEST(LanFinder, FindsAHostOnTheLoopbackWithinTwoSecondsFollowsItAndForgetsIt) {
    GameAnnouncement game{42, 0, 0x01, 1, 7, "Ann"};
    auto host = Host(nullptr);
    ASSERT_TRUE(host);
    game.port = host->Port();
    host->Announce(game);
    auto finder = Finder(host->Port());
    ASSERT_TRUE(finder);

    const int took = PumpUntil(*host, *finder, 2000, [&] { return !finder->Games().empty(); });
    ASSERT_GE(took, 0) << "not found within 2 s";
    ASSERT_EQ(finder->Games().size(), 1u);
    EXPECT_EQ(finder->Games()[0].at, (LanAddress{Loopback, host->Port()}));
    EXPECT_EQ(finder->Games()[0].game, game);

    // Someone joins: the next answer, within the next second's query, says so.
    game.people = 2;
    game.free = 6;
    host->Announce(game);
    EXPECT_GE(PumpUntil(*host, *finder, 2000, [&] { return finder->Games()[0].game.people == 2; }), 0);
    EXPECT_EQ(finder->Games().size(), 1u) << "one host is listed once";

    // The host ends: its game stays while it could just have missed a query, then goes.
    const std::uint32_t heard = finder->Games()[0].heardMs;
    host.reset();
    finder->Poll(heard + LanFinder::ForgetAfterMs - 1);
    EXPECT_EQ(finder->Games().size(), 1u);
    finder->Poll(heard + LanFinder::ForgetAfterMs);
    EXPECT_TRUE(finder->Games().empty());
}

// Queries that are not whole are not answered, and a host answers nothing before it
// announces its game; what it is sent meanwhile leaves its link working.
TEST(LanFinder, AHostAnswersWholeQueriesOnlyAndOnlyOnceItAnnounces) {
    auto host = Host(nullptr);
    ASSERT_TRUE(host);
    RawSocket asker;
    const Bytes query = WriteQuery();
    auto pump = [&](int ms) {
        LinkEvent e;
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < end) host->Poll(e, 1);
    };

    asker.SendTo(host->Port(), query);
    pump(100);
    EXPECT_TRUE(asker.Received(50).empty()) << "answered before announcing";

    host->Announce(GameAnnouncement{1, host->Port(), 0, 1, 7, "Ann"});
    const Bytes garbage[] = {
        Bytes(query.begin(), query.end() - 1),  // one byte short
        Bytes{'C', 'V', 'L', 'Q'},
        Bytes(3000, 'C'),
        Bytes(QueryBytes, 0xFF),
        WriteAnnouncement(GameAnnouncement{1, 2, 0, 1, 1, "x"}),
    };
    for (const Bytes& g : garbage) asker.SendTo(host->Port(), g);
    pump(100);
    EXPECT_TRUE(asker.Received(50).empty());

    asker.SendTo(host->Port(), query);
    pump(100);
    const std::vector<Bytes> answers = asker.Received(50);
    ASSERT_EQ(answers.size(), 1u);
    GameAnnouncement got;
    ASSERT_TRUE(ReadAnnouncement(answers[0], got));
    EXPECT_EQ(got.name, "Ann");
    EXPECT_LE(answers[0].size(), query.size()) << "an answer is never larger than its query";

    // The link itself still takes a joiner.
    std::string error;
    auto joiner = EnetLink::Join("127.0.0.1", host->Port(), error);
    ASSERT_TRUE(joiner) << error;
    bool connected = false;
    const auto end = Clock::now() + std::chrono::seconds(5);
    LinkEvent e;
    while (!connected && Clock::now() < end) {
        while (host->Poll(e, 1)) connected = connected || e.kind == LinkEvent::Connected;
        while (joiner->Poll(e, 1)) {
        }
    }
    EXPECT_TRUE(connected);
}

// Answers that are not whole announcements of this layout list nothing; the one good
// answer among them is listed.
TEST(LanFinder, GarbageAnswersListNothing) {
    RawSocket host;
    auto finder = Finder(host.Port());
    ASSERT_TRUE(finder);
    const Bytes good = WriteAnnouncement(GameAnnouncement{1, 40000, 0, 2, 6, "Bo"});
    Bytes otherLayout = good, longer = good, unprintable = good, cut(good.begin(), good.end() - 1);
    otherLayout[4] = DiscoveryVersion + 1;
    longer.push_back('x');
    unprintable.back() = '\n';
    for (const Bytes& b : {otherLayout, longer, unprintable, cut, Bytes{}, Bytes(5000, 'A'), WriteQuery()})
        host.SendTo(finder->Port(), b);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finder->Poll(NowMs());
    EXPECT_TRUE(finder->Games().empty());

    host.SendTo(finder->Port(), good);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    finder->Poll(NowMs());
    ASSERT_EQ(finder->Games().size(), 1u);
    EXPECT_EQ(finder->Games()[0].at, (LanAddress{Loopback, 40000}));
    EXPECT_EQ(finder->Games()[0].game.name, "Bo");
}

}  // namespace
