/*
 * Runs a MasterServer on a port the system picks, serving on its own thread, and talks to it from
 * plain UDP sockets on 127.0.0.1. A host's heartbeat gets a challenge, the announcement that
 * returns it gets the host listed, and a player's padded query gets a page holding that game.
 */
#include "master/master_server.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;
constexpr std::uint32_t Loopback = 0x7F000001;

// A host's socket on 127.0.0.1 that asks the master and waits, at most a second, for its answer.
struct Asker {
    UdpSocket socket = NoUdpSocket;
    std::uint16_t port = 0;
    // Opens a socket on a port the system picks; if that fails, `socket` stays NoUdpSocket, which
    // the test checks for the host.
    Asker() {
        std::string error;
        socket = OpenUdpSocket(false, &port, error);
    }
    ~Asker() { CloseUdpSocket(socket); }

    MasterMessage Ask(std::uint16_t master, const MasterMessage& m, std::size_t padTo = 0) {
        Bytes bytes;
        EXPECT_TRUE(WriteMasterMessage(m, bytes, padTo));
        SendDatagram(socket, Loopback, master, bytes.data(), bytes.size());
        std::array<std::uint8_t, MaxMasterDatagramBytes> buffer;
        MasterMessage answer;
        if (!WaitForDatagram(socket, 1000)) return answer;
        std::uint32_t from = 0;
        std::uint16_t fromPort = 0;
        const long n = ReceiveDatagram(socket, buffer.data(), buffer.size(), &from, &fromPort);
        EXPECT_GT(n, 0);
        EXPECT_EQ(fromPort, master);
        if (n > 0) {
            // Only the n bytes received are decoded, not the whole buffer.
            EXPECT_EQ(ReadMasterMessage(std::span(buffer.data(), std::size_t(n)), answer), CodecError::None);
        }
        return answer;
    }
};

TEST(MasterServer, ListsAHostThatAnswersItsChallengeOverUdp) {
    std::string error;
    auto server = MasterServer::Open(0, error);
    ASSERT_TRUE(server) << error;
    std::atomic<bool> stop = false;
    // Serves until `stop` is set; the thread is joined before `server` goes out of scope.
    std::thread serving([&] {
        while (!stop) server->Serve(20);
    });

    Asker host, player;
    ASSERT_NE(host.socket, NoUdpSocket);
    const MasterMessage challenge = host.Ask(server->Port(), HeartbeatMsg{});
    ASSERT_TRUE(std::holds_alternative<ChallengeMsg>(challenge));
    EXPECT_EQ(std::get<ChallengeMsg>(challenge).seen, (LanAddress{Loopback, host.port}));
    const GameAnnouncement game{5, host.port, 1, 1, 7, "Ann"};
    const MasterMessage listed = host.Ask(server->Port(), AnnounceMsg{std::get<ChallengeMsg>(challenge).challenge, game});
    EXPECT_EQ(listed, MasterMessage(ListedMsg{{Loopback, host.port}}));

    // The query is padded to the full datagram size because the page may be no longer than its
    // query.
    const MasterMessage page = player.Ask(server->Port(), ListQueryMsg{5, {}}, MaxMasterDatagramBytes);
    ASSERT_TRUE(std::holds_alternative<ListPageMsg>(page));
    const auto& games = std::get<ListPageMsg>(page).games;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].at, (LanAddress{Loopback, host.port}));
    EXPECT_EQ(games[0].game.name, "Ann");
    stop = true;
    serving.join();
}

}  // namespace
