#pragma once

// Every message of network play, each described once for writing and reading. The reader
// trusts nothing: each size and count is checked against its bound before it is used, and
// a message it cannot read in full is refused as a whole. The writer checks the same
// bounds, so that it never makes a packet the reader would refuse.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "codec/codec_error.h"
#include "codec/text.h"
#include "sim/player_input.h"
#include "sim/players.h"

// The first byte of every packet. A packet of another protocol version is not read.
inline constexpr std::uint8_t NetProtocolVersion = 4;

// ENet refuses larger packets; no message is written larger.
inline constexpr std::size_t MaxPacketBytes = 8192;
inline constexpr std::size_t MaxReasonBytes = 120;
inline constexpr std::size_t MaxSettingsBytes = 256;
inline constexpr int MaxRunTicks = 64;           // input records of one person in one packet
// A saved simulation state sent to a machine that comes late: its size (the largest state,
// with every projectile the game allows, takes about 1.1 MB), its size as sent (deflated,
// which may add a little), and the bytes of one part of it.
inline constexpr std::uint32_t MaxStateBytes = 2u << 20;
inline constexpr std::uint32_t MaxPackedStateBytes = MaxStateBytes + MaxStateBytes / 64 + 64;
inline constexpr std::size_t MaxStatePartBytes = 6000;
// The last tick a network game reaches (about 248 days at 100 ticks a second). No message
// carries a later one, so that a machine adding its horizon or input delay to a tick it was
// sent never wraps around and loops.
inline constexpr std::uint32_t MaxGameTick = 0x7FFFFFFF;

// Why a connection was refused or closed, also sent as ENet's disconnect code so that a
// build that cannot read our refusal still learns the reason. OutOfSync and Stopped: the
// host dropped a joiner whose game disagreed with its own, or whose input stopped coming.
enum class CloseReason : std::uint8_t {
    None = 0,
    OtherVersion = 1,
    Full = 2,
    BadPackets = 3,
    Left = 4,
    OutOfSync = 5,
    Stopped = 6,
};
inline constexpr CloseReason LastCloseReason = CloseReason::Stopped;

// A joiner's first message.
struct HelloMsg {
    std::uint64_t build = 0;  // the build identifier: games of two builds cannot play together
    std::string name;
};

// The host's answer to a joiner it does not take, before it closes the connection.
struct RefuseMsg {
    CloseReason reason = CloseReason::None;
    std::string text;  // what the joiner shows, e.g. "This host runs another version of Corvelane"
};

// The start of a network game: the host's settings for everyone and the people in the order
// of the craft they fly.
struct StartMsg {
    std::uint8_t you = 0;  // the receiver's own person
    std::vector<std::string> names;           // 1 to MaxPlayers
    std::vector<std::uint8_t> settings;       // the host's settings record, at most MaxSettingsBytes
};

// Consecutive input records of one person from firstTick on. Each record is kept as the
// change against the one before it; the first against the record of firstTick - 1, which
// the receiver has acknowledged (a zero record before tick 0). DecodeRun rebuilds them.
struct InputRun {
    std::uint8_t person = 0;
    std::uint32_t firstTick = 0;
    std::uint8_t count = 0;
    // As sent: the cursor fields hold the change of the cursor (wrapping 16-bit), the other
    // fields their new value; `changed` has the InputField bits of the fields that changed.
    std::array<PlayerInput, MaxRunTicks> records{};
    std::array<std::uint8_t, MaxRunTicks> changed{};
};

// Every tick of input the receiver has not acknowledged, with the sender's own
// acknowledgements and its place in time.
struct InputMsg {
    std::uint32_t senderTick = 0;  // the next tick the sender will run
    std::int8_t advantage = 0;     // how many ticks the sender thinks it is ahead of the receiver
    // Bit p: the sender acknowledges person p's records: it holds received[p] of them
    // without a gap (so the last one it has is received[p] - 1).
    std::uint8_t ackMask = 0;
    std::array<std::uint32_t, MaxPlayers> received{};
    std::uint8_t runCount = 0;
    std::array<InputRun, MaxPlayers> runs{};
};

// The hash of the state after a confirmed tick.
struct HashMsg {
    std::uint32_t tick = 0;
    std::uint64_t hash = 0;
};

// The machines disagree at `tick`: every machine that learns it ends the game.
struct OutOfSyncMsg {
    std::uint32_t tick = 0;
};

// Who is in a game under way, by place (person p flies craft p): a name, or empty where
// nobody is. The host sends it to every machine whenever someone comes or goes, with what
// it says of the change ("Ann joined", "Bo stopped sending"), which every machine shows.
struct PeopleMsg {
    std::vector<std::string> names;  // 1 to MaxPlayers
    std::string said;                // printable, at most MaxReasonBytes
};

// The host's start of a machine that comes to a game under way: its place, where it starts
// (the state after `tick` ticks, which follows in StatePartMsg parts) and the records it
// needs to go on from there.
struct LateStartMsg {
    std::uint8_t you = 0;
    std::uint32_t tick = 0;
    std::uint32_t rounds = 0;              // rounds over by then
    std::vector<std::string> names;        // by place, as in PeopleMsg
    std::vector<std::uint8_t> settings;    // the host's settings record, at most MaxSettingsBytes
    std::array<PlayerInput, MaxPlayers> before{};  // every place's record of tick - 1
    std::vector<PlayerInput> own;          // the receiver's records from `tick` on, at most MaxRunTicks
    std::uint32_t stateBytes = 0;          // the state's size, at most MaxStateBytes
    std::uint32_t packedBytes = 0;         // its size as sent, at most MaxPackedStateBytes
};

// The next bytes of the state of a LateStartMsg, in order from `offset`.
struct StatePartMsg {
    std::uint32_t offset = 0;
    std::vector<std::uint8_t> bytes;  // 1 to MaxStatePartBytes
};

using NetMessage =
    std::variant<HelloMsg, RefuseMsg, StartMsg, InputMsg, HashMsg, OutOfSyncMsg, PeopleMsg, LateStartMsg, StatePartMsg>;

// The place of a message kind in NetMessage; byte 1 of its packets is this plus one.
template <class M, std::size_t I = 0>
constexpr std::size_t MessageIndex() {
    if constexpr (std::is_same_v<M, std::variant_alternative_t<I, NetMessage>>)
        return I;
    else
        return MessageIndex<M, I + 1>();
}

// Whether a packet claims to be a message of this kind (its first two bytes), before it
// is read: for handing the packets of play to the rollback session unread.
template <class M>
bool IsMessageOf(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == NetProtocolVersion && bytes[1] == MessageIndex<M>() + 1;
}

// Writes the message's bytes into `out` (cleared first). False, with `out` empty, for a
// message outside its bounds.
[[nodiscard]] bool WriteMessage(const NetMessage&, std::vector<std::uint8_t>& out);

// Reads one whole packet: None, or why not. On an error `out` holds nothing usable.
CodecError ReadMessage(std::span<const std::uint8_t> bytes, NetMessage& out);

// The changed-field bits of an input record.
enum InputField : std::uint8_t {
    FieldCursorX = 1,
    FieldCursorY = 2,
    FieldButtons = 4,
    FieldStroke = 8,
    FieldCommands = 16,
    FieldRules = 32,
};

// Fills a run with records[0..count) of one person, each kept as its change against the one
// before; `before` is the record the receiver holds for firstTick - 1.
void EncodeRun(InputRun& run, const PlayerInput& before, std::span<const PlayerInput> records);

// The records of a run as they were sent, given the record of firstTick - 1.
void DecodeRun(const InputRun& run, const PlayerInput& before, std::span<PlayerInput, MaxRunTicks> out);
