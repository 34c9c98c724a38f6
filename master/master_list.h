#pragma once

// The master server's whole behaviour, without a socket: each datagram that arrives, with
// its sender and the time, goes in, and the datagrams to send in answer come out.
//
// The list is bounded (games in all, games of one IPv4 address) and holds only hosts that
// proved their address with a challenge; a host not heard from for ForgetAfterMs leaves it.
// Every answer goes to the address that asked, is no longer than what it answers, and
// draws on that address's budget of datagrams a second; an introduction also tells the
// listed host, at most a few times a second.

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "master/answer_budget.h"
#include "master/challenges.h"
#include "net/master_protocol.h"

struct Datagram {
    LanAddress to;
    std::vector<std::uint8_t> bytes;
};

struct MasterStats {
    std::uint64_t received = 0;
    std::uint64_t unreadable = 0;   // not a message of the protocol, or not one the master takes
    std::uint64_t badChallenges = 0;
    std::uint64_t listFull = 0;     // announcements refused for want of room
    std::uint64_t overBudget = 0;   // answers not sent for the address's budget
};

class MasterList {
public:
    static constexpr std::size_t MaxGames = 4096;
    static constexpr std::size_t MaxGamesPerAddress = 8;
    static constexpr std::uint64_t ForgetAfterMs = 45'000;
    // Introductions a listed host is sent in one second.
    static constexpr std::uint32_t IntroductionsPerSecond = 5;

    explicit MasterList(const SipKey& key);

    // One datagram from `from` at `nowMs` (any steady clock's milliseconds): its answers are
    // appended to `out`.
    void Take(const LanAddress& from, std::span<const std::uint8_t> bytes, std::uint64_t nowMs,
              std::vector<Datagram>& out);

    std::size_t Games() const { return games.size(); }
    const MasterStats& Stats() const { return stats; }

private:
    // One listed game, its name in place: no allocation of its own.
    struct Entry {
        std::uint64_t build = 0;
        std::uint64_t heardMs = 0;
        std::uint64_t introducedSecond = 0;
        std::uint8_t introductions = 0;
        std::uint8_t rules = 0, people = 0, free = 0;
        std::uint8_t nameBytes = 0;
        std::array<char, MaxNameBytes> name{};
    };

    void Send(const LanAddress& to, const MasterMessage&, std::vector<Datagram>& out);
    void Announce(const LanAddress& from, const AnnounceMsg&, std::uint64_t nowMs, std::vector<Datagram>& out);
    void List(const LanAddress& from, const ListQueryMsg&, std::size_t room, std::vector<Datagram>& out);
    void Introduce(const LanAddress& from, const IntroduceMsg&, std::uint64_t nowMs, std::vector<Datagram>& out);
    std::size_t GamesAt(std::uint32_t ipv4) const;
    void Forget(std::uint64_t nowMs);

    Challenges challenges;
    AnswerBudget budget;
    std::map<std::uint64_t, Entry> games;  // by address: (ipv4 << 16) | port
    std::uint64_t forgotMs = 0;
    MasterStats stats;
};
