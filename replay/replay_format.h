#pragma once

// The replay file: a header, then blocks of ticks, then an end block. All numbers are
// little-endian.
//
//   header (33 bytes)  "CRVR", u16 format version (2), u8 people (1..8), u8 rules,
//                      u64 build identifier, u64 world, u8 players (1..people),
//                      u32 ticks between rounds, u32 CRC-32 of the 29 bytes before it
//   (format 1, still read: 28 bytes, without players and ticks between rounds, which
//   are then the people and 0)
//   block              u16 payload bytes, u8 ticks (1..255), u32 CRC-32, the payload
//   end block          u16 4, u8 0, u32 CRC-32, u32 total ticks
//
// A block's CRC-32 covers the number of ticks before it (u32), its first three bytes and
// its payload, so that a block out of its place fails its check too.
//
// A payload holds one lane for each person, in order: that person's ticks of the block,
// each as it differs from a prediction made from the ticks before it. The prediction is
// that the cursor goes on moving as it moved in the last tick and every other field
// stays, so that a hand resting, or moving the mouse smoothly, costs little. Before the
// first tick all records are zero and the cursors still. A lane is a sequence of codes,
// each followed by its bytes:
//   11rrrrrr   r + 1 ticks as predicted (1..64)
//   01xxxyyy   one tick whose cursor is off the prediction by (xxx - 4, yyy - 4), all
//              else as predicted
//   10mmmmmm   one tick whose fields of mask m are off the prediction; their values follow
//              in field order: cursorX, cursorY as the distance from the prediction
//              (zigzag, 7 bits a byte, low bits first), then buttons, stroke, commands,
//              rules as the new bytes
// Everything else is damage. One tick's code takes at most 11 bytes.
//
// Each of these is described once, for writing and reading, by a Serialize below.

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"
#include "sim/player_input.h"
#include "sim/players.h"
#include "replay/build_id.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace replay {
inline constexpr std::uint16_t kFormatVersion = 2;
inline constexpr std::uint16_t kOldestFormatVersion = 1;
}  // namespace replay

// The start of a recorded session. The caller fills it; the reader checks every field.
struct ReplayHeader {
    std::uint16_t version = replay::kFormatVersion;  // the layout; the writer writes any it reads
    std::uint64_t build = SimulationBuildId();
    // What the session was played over, as the caller reckons it (a hash of the level's
    // data): a replay is played only over the same world.
    std::uint64_t world = 0;
    std::uint8_t people = 1;   // 1..MaxPlayers input records a tick
    std::uint8_t rules = 0;    // the first round's settings, laid out as PlayerInput::rules
    // People whose craft the first round seats (SimStart::players), 1..people: a network
    // game records a record for every place, taken or not.
    std::uint8_t players = 1;
    std::uint32_t nextRoundDelay = 0;  // SimStart::nextRoundDelay
};

namespace replay {

inline constexpr std::string_view kMagic = "CRVR";
// The header's size in the current format and in another that is read.
inline constexpr std::size_t HeaderBytes(std::uint16_t version) { return version == 1 ? 28 : 33; }
inline constexpr std::size_t kHeaderBytes = HeaderBytes(kFormatVersion);
// The most ticks between rounds a header may hold: a day.
inline constexpr std::uint32_t kMaxNextRoundDelay = 100 * 60 * 60 * 24;
inline constexpr std::size_t kBlockHeaderBytes = 7;
inline constexpr std::size_t kEndPayloadBytes = 4;

// The writer ends a block after every second of play; a reader takes up to 255 ticks.
inline constexpr int kTicksPerBlock = 100;
inline constexpr int kMaxBlockTicks = 255;
inline constexpr std::size_t kMaxTickBytes = 11;  // one person's
inline constexpr std::size_t kMaxPayloadBytes = kMaxBlockTicks * MaxPlayers * kMaxTickBytes;
static_assert(kMaxPayloadBytes <= 0xFFFF, "a payload's size fits its 16-bit field");

// The longest session a replay holds: a day of play at 100 ticks a second.
inline constexpr std::uint32_t kMaxTicks = 100 * 60 * 60 * 24;
// No replay the writer makes comes near this size; a larger file is refused unread.
inline constexpr std::uint64_t kMaxFileBytes = std::uint64_t(1) << 30;
static_assert(kHeaderBytes + (kMaxTicks / kTicksPerBlock + 1) *
                                 (kBlockHeaderBytes + kTicksPerBlock * MaxPlayers * kMaxTickBytes) +
                                 kBlockHeaderBytes + kEndPayloadBytes <=
                  kMaxFileBytes,
              "every replay of the longest session stays below the size limit");

// The header without its check, which follows it. The version comes first: one the
// reader does not know fails with OtherVersion before anything else is read. The people,
// players and delay are checked by the writer before it writes and by the reader after
// the check, to tell damage from another version.
template <class S>
void Serialize(S& s, ReplayHeader& h) {
    s.Magic(kMagic);
    s.U16(h.version);
    s.Check(!s.Ok() || (h.version >= kOldestFormatVersion && h.version <= kFormatVersion), CodecError::OtherVersion);
    s.U8(h.people);
    s.U8(h.rules);
    s.U64(h.build);
    s.U64(h.world);
    if (h.version >= 2) {
        s.U8(h.players);
        s.U32(h.nextRoundDelay);
    } else if constexpr (S::Reading) {
        h.players = h.people;
        h.nextRoundDelay = 0;
    }
}

// Whether the header's people, players and delay are in range.
bool HeaderInRange(const ReplayHeader& header);

// The header's bytes in its version's layout, its check included.
std::vector<std::uint8_t> EncodeHeader(const ReplayHeader& header);
// CRC-32 of a header's bytes before its check (in the current layout by default).
std::uint32_t HeaderCheck(const std::uint8_t* bytes, std::size_t checked = kHeaderBytes - 4);

// The head of a block: its payload's size, its ticks (0 for the end block) and its check.
struct BlockHead {
    std::uint16_t bytes = 0;
    std::uint8_t ticks = 0;
    std::uint32_t check = 0;
};

template <class S>
void Serialize(S& s, BlockHead& h) {
    s.U16(h.bytes);
    s.U8(h.ticks);
    s.U32(h.check);
}

std::array<std::uint8_t, kBlockHeaderBytes> EncodeHead(BlockHead head);
BlockHead DecodeHead(const std::uint8_t* bytes);
// CRC-32 of a block: the ticks before it, its size and ticks, and its payload of
// head.bytes bytes.
std::uint32_t BlockCheck(std::uint32_t ticksBefore, const BlockHead& head, const std::uint8_t* payload);

// The kinds of a lane's codes (the top two bits), and the field bits of a fields code.
inline constexpr std::uint8_t kRunCode = 0xC0;
inline constexpr std::uint8_t kStepCode = 0x40;
inline constexpr std::uint8_t kFieldsCode = 0x80;
enum Field : std::uint8_t { FieldX = 1, FieldY = 2, FieldButtons = 4, FieldStroke = 8, FieldCommands = 16, FieldRules = 32 };
// How far from the prediction a cursor may be written: at most 3 bytes.
inline constexpr std::int32_t kMaxOffset = 1 << 20;

// One code of a lane and the bytes that follow it.
struct TickCode {
    std::uint8_t code = 0;
    std::int32_t dx = 0, dy = 0;  // a fields code's cursor distance from the prediction
    PlayerInput fields;           // and its other fields, read only where its mask says
};

template <class S>
void Serialize(S& s, TickCode& c) {
    s.U8(c.code);
    if ((c.code & 0xC0) != kFieldsCode) return;
    if (c.code & FieldX) s.ZigZag(c.dx, -kMaxOffset, kMaxOffset - 1);
    if (c.code & FieldY) s.ZigZag(c.dy, -kMaxOffset, kMaxOffset - 1);
    if (c.code & FieldButtons) s.U8(c.fields.buttons);
    if (c.code & FieldStroke) s.U8(c.fields.stroke);
    if (c.code & FieldCommands) s.U8(c.fields.commands);
    if (c.code & FieldRules) s.U8(c.fields.rules);
}

// What the writer and the reader know of one person to predict the next tick.
struct Track {
    PlayerInput last;                   // the last tick's record
    std::int32_t moveX = 0, moveY = 0;  // how its cursor moved in that tick
};

// One person's lane of the block being written.
struct Lane {
    Track track;
    int runTicks = 0;  // ticks as predicted, not yet written
    std::vector<std::uint8_t> bytes;
};

// Adds one tick to the lane.
void EncodeTick(Lane& lane, const PlayerInput& now);
// Moves the lane's bytes, ended, to the back of `out`, and starts the next block's lane.
void CloseLane(Lane& lane, std::vector<std::uint8_t>& out);

// Decodes a payload of `ticks` ticks into `out` (ticks x people records, tick by tick),
// moving `tracks` on. False when its lanes are not exactly that many well-formed ticks.
bool DecodePayload(std::span<const std::uint8_t> payload, int ticks, int people, Track* tracks, PlayerInput* out);

}  // namespace replay
