#pragma once

// The messages of the master server, which keeps a list of games on the internet and never a
// game: hosts announce themselves to it, machines looking for games ask it, and a joiner
// that cannot reach a host asks it to introduce the two. Each is a raw datagram that begins
// with "CVM" and a letter of its kind, then the layout's version; to ENet, as the local
// network's messages, a packet for a connection its hosts never have.
//
// A host proves its address before it is listed: its heartbeat is answered with a challenge
// sent to the address it came from, and only an announcement that returns the challenge from
// that address is listed. Every answer is at most as long as the message it answers, and
// at most MaxMasterDatagramBytes: the messages that ask are padded to the room their answer
// needs, so that nobody can make the master send a stranger more than they sent themselves.

#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

#include "codec/codec_error.h"
#include "net/game_announcement.h"
#include "net/lan_addresses.h"

inline constexpr std::uint16_t DefaultMasterPort = 28900;
inline constexpr std::uint8_t MasterVersion = 1;
// No datagram of the protocol is longer: it crosses every link of the internet unsplit.
inline constexpr std::size_t MaxMasterDatagramBytes = 1200;
// A heartbeat is padded to this, the room its answer, a challenge, needs.
inline constexpr std::size_t HeartbeatBytes = 24;

// A host's "I am here", every so often, from its game port.
struct HeartbeatMsg {
    bool operator==(const HeartbeatMsg&) const = default;
};

// The master's answer to a heartbeat, sent to the address it came from: the number to
// return, and that address as the master saw it (the host's public address and port).
struct ChallengeMsg {
    std::uint64_t challenge = 0;
    LanAddress seen;
    bool operator==(const ChallengeMsg&) const = default;
};

// A host's game, with the challenge it was sent. The port is the host's own game port; the
// master lists the port it saw.
struct AnnounceMsg {
    std::uint64_t challenge = 0;
    GameAnnouncement game;
    bool operator==(const AnnounceMsg&) const = default;
};

// The master's answer to an announcement it lists: the host's address as the master saw it.
struct ListedMsg {
    LanAddress seen;
    bool operator==(const ListedMsg&) const = default;
};

// A request for the games of one build listed after `after` (0.0.0.0:0 for the first).
// Padded: its length is the room for the answer.
struct ListQueryMsg {
    std::uint64_t build = 0;
    LanAddress after;
    bool operator==(const ListQueryMsg&) const = default;
};

struct ListedGame {
    LanAddress at;          // the address and port the master saw the host announce from
    GameAnnouncement game;  // its build and port are not sent: the build is the query's, the port at's
    bool operator==(const ListedGame&) const = default;
};

// One page of the list, in the order of the games' addresses; `more` when games follow the
// last one (asked for with it as `after`).
struct ListPageMsg {
    bool more = false;
    std::vector<ListedGame> games;
    bool operator==(const ListPageMsg&) const = default;
};

// A joiner's request, from its game port, to be introduced to the listed host at `host`.
struct IntroduceMsg {
    LanAddress host;
    bool operator==(const IntroduceMsg&) const = default;
};

// The master's introduction, to the host and to the joiner alike: the other's public address
// and port, which it should send a few datagrams to from its game port.
struct IntroductionMsg {
    LanAddress other;
    bool operator==(const IntroductionMsg&) const = default;
};

// What a host and a joiner send each other once introduced, to open their routers to each
// other; read by nobody.
struct PunchMsg {
    bool operator==(const PunchMsg&) const = default;
};

using MasterMessage = std::variant<HeartbeatMsg, ChallengeMsg, AnnounceMsg, ListedMsg, ListQueryMsg, ListPageMsg,
                                   IntroduceMsg, IntroductionMsg, PunchMsg>;

// The bytes of a page of `games` games whose names hold `nameBytes` characters in all.
std::size_t PageBytes(std::size_t games, std::size_t nameBytes);

// The message's bytes in `out` (cleared first), padded with zeros to `padTo` bytes where
// longer (a heartbeat always to HeartbeatBytes). False, with `out` empty, for a message outside its bounds, or longer than
// MaxMasterDatagramBytes or `padTo` allows.
[[nodiscard]] bool WriteMasterMessage(const MasterMessage&, std::vector<std::uint8_t>& out, std::size_t padTo = 0);

// Reads one datagram: None, or why not. A heartbeat shorter than HeartbeatBytes is refused,
// and so is any datagram longer than MaxMasterDatagramBytes; what follows a heartbeat or a
// list query is padding, and ignored.
CodecError ReadMasterMessage(std::span<const std::uint8_t> bytes, MasterMessage& out);

// Whether a datagram claims to be one of the master protocol (its first three bytes): for
// taking it aside from the game's own traffic before ENet sees it.
bool IsMasterDatagram(std::span<const std::uint8_t> bytes);
