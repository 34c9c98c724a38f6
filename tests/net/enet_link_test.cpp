#include "net/enet_link.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "tests/net/sim_network.h"

// Real ENet on 127.0.0.1, ports chosen by the system, every loop bounded in time.

namespace {

using Clock = std::chrono::steady_clock;

std::unique_ptr<EnetLink> Host(int maxClients) {
    std::string error;
    auto link = EnetLink::Host("127.0.0.1", 0, maxClients, error);
    EXPECT_TRUE(link) << error;
    return link;
}

std::unique_ptr<EnetLink> Join(const EnetLink& host) {
    std::string error;
    auto link = EnetLink::Join("127.0.0.1", host.Port(), error);
    EXPECT_TRUE(link) << error;
    return link;
}

// Polls the links in turn, handing each event to `on`, until it returns true or `ms` pass.
bool PumpUntil(std::vector<EnetLink*> links, const std::function<bool(int, const LinkEvent&)>& on, int ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    LinkEvent e;
    while (Clock::now() < end)
        for (std::size_t i = 0; i < links.size(); ++i)
            while (links[i]->Poll(e, 1))
                if (on(int(i), e)) return true;
    return false;
}

std::vector<std::uint8_t> Bytes(const NetMessage& m) {
    std::vector<std::uint8_t> b;
    EXPECT_TRUE(WriteMessage(m, b));
    return b;
}

TEST(EnetLink, HostTakesItsClientsAndRefusesOneMore) {
    auto host = Host(2);
    auto a = Join(*host), b = Join(*host);
    int connected = 0, hellos = 0;
    std::vector<int> clientPeers;
    ASSERT_TRUE(PumpUntil({host.get(), a.get(), b.get()}, [&](int who, const LinkEvent& e) {
        if (e.kind == LinkEvent::Connected && who == 0) clientPeers.push_back(e.peer);
        if (e.kind == LinkEvent::Connected && who > 0) {
            ++connected;
            (who == 1 ? a : b)->Send(e.peer, Bytes(HelloMsg{42, who == 1 ? "ann" : "bo"}), true);
        }
        if (e.kind == LinkEvent::Received && who == 0) {
            NetMessage m;
            EXPECT_EQ(ReadMessage(e.data, m), CodecError::None);
            EXPECT_EQ(std::get<HelloMsg>(m).build, 42u);
            ++hellos;
        }
        return connected == 2 && hellos == 2;
    }, 5000));
    ASSERT_EQ(clientPeers.size(), 2u);

    // Unreliable input from the host reaches a client over the loopback.
    bool got = false;
    for (int tries = 0; tries < 50 && !got; ++tries) {
        host->Send(clientPeers[0], Bytes(HashMsg{10, 99}), false);
        host->Flush();
        got = PumpUntil({a.get(), host.get()}, [](int who, const LinkEvent& e) { return who == 0 && e.kind == LinkEvent::Received; }, 20);
    }
    EXPECT_TRUE(got);

    auto c = Join(*host);
    std::string refusal;
    CloseReason reason = CloseReason::None;
    ASSERT_TRUE(PumpUntil({host.get(), c.get()}, [&](int who, const LinkEvent& e) {
        EXPECT_FALSE(who == 0 && e.kind == LinkEvent::Connected) << "the third client was taken";
        if (who == 1 && e.kind == LinkEvent::Received) {
            NetMessage m;
            if (ReadMessage(e.data, m) == CodecError::None) refusal = std::get<RefuseMsg>(m).text;
        }
        if (who == 1 && e.kind == LinkEvent::Disconnected) {
            reason = e.reason;
            return true;
        }
        return false;
    }, 5000));
    EXPECT_EQ(refusal, "This game is full");
    EXPECT_EQ(reason, CloseReason::Full);
    EXPECT_EQ(host->Traffic().refused, 1u);
}

// Two sides that poll but send nothing stay connected (their pings keep them alive); a
// client that stops answering, without saying goodbye, is gone within about 2 s (ENet's
// own timeout is 5 to 30 s).
TEST(EnetLink, SilentPeerIsKnownWithinTwoSeconds) {
    auto host = Host(1);
    auto client = Join(*host);
    ASSERT_TRUE(PumpUntil({host.get(), client.get()},
                          [](int who, const LinkEvent& e) { return who == 0 && e.kind == LinkEvent::Connected; }, 5000));
    EXPECT_FALSE(PumpUntil({host.get(), client.get()},
                           [](int, const LinkEvent& e) { return e.kind == LinkEvent::Disconnected; }, 2500));
    const auto silent = Clock::now();
    ASSERT_TRUE(PumpUntil({host.get()}, [](int, const LinkEvent& e) { return e.kind == LinkEvent::Disconnected; }, 6000));
    EXPECT_LT(Clock::now() - silent, std::chrono::milliseconds(3000));
}

// A side that itself did not poll for longer than that keeps a peer whose answer waits for
// it: what arrived is read before anyone is taken for silent.
TEST(EnetLink, APauseOfOneSideDropsNobodyWhoseAnswerWaits) {
    auto host = Host(1);
    auto client = Join(*host);
    ASSERT_TRUE(PumpUntil({host.get(), client.get()},
                          [](int who, const LinkEvent& e) { return who == 0 && e.kind == LinkEvent::Connected; }, 5000));
    // The host sends once and then pauses; the client takes the message at once (and
    // acknowledges it), then waits too, not long enough to take the host for silent.
    host->Send(0, Bytes(HashMsg{1, 2}), true);
    host->Flush();
    EXPECT_TRUE(PumpUntil({client.get()}, [](int, const LinkEvent& e) { return e.kind == LinkEvent::Received; }, 1000));
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    EXPECT_FALSE(PumpUntil({host.get()}, [](int, const LinkEvent& e) { return e.kind == LinkEvent::Disconnected; }, 300));
}

// A host and a client with the toy simulation play 600 ticks over ENet while random
// datagrams hit the host's port, and end with the states of a run without network.
TEST(EnetLink, SessionsAgreeOverLoopbackDespiteRandomDatagrams) {
    auto host = Host(1);
    auto client = Join(*host);
    int clientPeer = -1;
    ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&](int who, const LinkEvent& e) {
        if (who == 0 && e.kind == LinkEvent::Connected) clientPeer = e.peer;
        return clientPeer >= 0;
    }, 5000));
    EnetLink* links[2] = {host.get(), client.get()};
    ToySim sims[2];
    std::unique_ptr<RollbackSession> sessions[2];
    for (int m = 0; m < 2; ++m) {
        SessionConfig config;
        config.local = m;
        config.reportEvery = 100;
        sessions[m] = std::make_unique<RollbackSession>(
            config, sims[m].Hooks([link = links[m]](int peer, std::span<const std::uint8_t> bytes, bool reliable) {
                link->Send(peer, bytes, reliable);
            }));
    }
    sessions[0]->AddPeer(clientPeer, 1);
    sessions[1]->AddPeer(0, -1);

    const int noise = socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(noise, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(host->Port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::mt19937 random(5);

    constexpr std::uint32_t Ticks = 600;
    std::vector<TickHash> hashes[2];
    const auto end = Clock::now() + std::chrono::seconds(20);
    while (Clock::now() < end && (sessions[0]->FinalTick() < Ticks || sessions[1]->FinalTick() < Ticks)) {
        std::uint8_t junk[64];
        const std::size_t size = 1 + random() % sizeof junk;
        for (std::size_t i = 0; i < size; ++i) junk[i] = std::uint8_t(random());
        sendto(noise, junk, size, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        for (int m = 0; m < 2; ++m) {
            LinkEvent e;
            while (links[m]->Poll(e, 0)) {
                ASSERT_NE(e.kind, LinkEvent::Disconnected);
                if (e.kind == LinkEvent::Received) sessions[m]->Receive(e.peer, e.data);
            }
            sessions[m]->AddLocalInput(ScriptedInput(m, sessions[m]->CurrentTick() + std::uint32_t(SessionConfig{}.inputDelay)));
            sessions[m]->Advance();
            sessions[m]->SendInput();
            links[m]->Flush();
            for (const TickHash& h : sessions[m]->TakeReportedHashes()) hashes[m].push_back(h);
        }
        usleep(1000);
    }
    close(noise);
    const std::vector<TickHash> expected = ReferenceHashes(2, SessionConfig{}.inputDelay, Ticks, 100);
    for (int m = 0; m < 2; ++m) {
        ASSERT_GE(hashes[m].size(), expected.size()) << m;
        for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(hashes[m][i].hash, expected[i].hash) << m;
        EXPECT_EQ(sessions[m]->OutOfSync(), nullptr);
    }
}

}  // namespace
