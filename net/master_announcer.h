#pragma once

// A host's side of the master servers: it tells each master of its game from the game port,
// answering each master's challenge, every HeartbeatEveryMs once listed and every
// RetryEveryMs until then; it learns its public address from what the masters saw, and
// punches towards every joiner a master introduces. No socket of its own: its datagrams leave
// through the caller's game port, and the masters' datagrams that arrive there are handed in.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "net/game_announcement.h"
#include "net/hole_punches.h"
#include "net/lan_addresses.h"

class MasterAnnouncer {
public:
    static constexpr std::uint32_t HeartbeatEveryMs = 20'000;
    static constexpr std::uint32_t RetryEveryMs = 2'000;
    // A challenge is returned for this long; after it a heartbeat asks for a fresh one.
    static constexpr std::uint32_t ChallengeKeptMs = 25'000;
    // A master that has not answered for this long no longer counts as listing the game.
    static constexpr std::uint32_t ListedForMs = 45'000;

    MasterAnnouncer(std::vector<LanAddress> masters, GameAnnouncement game, SendDatagramFn send);

    // The game as the masters should list it from now on: told at the next Poll where it changed.
    void SetGame(const GameAnnouncement&);
    // Sends what is due: heartbeats, announcements, punches. `nowMs` may wrap.
    void Poll(std::uint32_t nowMs);
    // A datagram of the master protocol that arrived at the game port; false when it is not
    // from one of the masters or not a message a host takes.
    bool Take(const LanAddress& from, std::span<const std::uint8_t> bytes, std::uint32_t nowMs);

    // Masters that list the game now.
    int ListedBy(std::uint32_t nowMs) const;
    // The host's address and game port as the last master that listed it saw them.
    std::optional<LanAddress> PublicAddress() const { return seen; }
    const HolePunches& Punches() const { return punches; }

private:
    struct Master {
        LanAddress at;
        std::optional<std::uint64_t> challenge;
        std::uint32_t challengeMs = 0;
        std::optional<std::uint32_t> listedMs;
        std::uint32_t sentMs = 0;
        std::uint32_t waitMs = 0;  // until the next datagram; 0: at the next Poll
    };
    void Tell(Master&, std::uint32_t nowMs);

    std::vector<Master> masters;
    GameAnnouncement game;
    SendDatagramFn send;
    std::optional<LanAddress> seen;
    HolePunches punches;
};
