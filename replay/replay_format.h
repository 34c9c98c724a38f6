#pragma once

// The replay file: a header, then blocks of ticks, then an end block. All numbers are
// little-endian.
//
//   header (28 bytes)  "CRVR", u16 format version, u8 people (1..8), u8 rules,
//                      u64 build identifier, u64 world, u32 CRC-32 of the 24 bytes before it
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
#include "game/player_input.h"
#include "game/players.h"
#include "replay/build_id.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The start of a recorded session. The caller fills it; the reader checks every field.
struct ReplayHeader {
    std::uint64_t build = SimulationBuildId();
    // What the session was played over, as the caller reckons it (a hash of the level's
    // data): a replay is played only over the same world.
    std::uint64_t world = 0;
    std::uint8_t people = 1;  // 1..MaxPlayers input records a tick
    std::uint8_t rules = 0;   // the first round's settings, laid out as PlayerInput::rules
};

namespace replay {

inline constexpr std::string_view kMagic = "CRVR";
inline constexpr std::uint16_t kFormatVersion = 1;
inline constexpr std::size_t kHeaderBytes = 28;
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

// The header's first 24 bytes; its check follows them. The people are checked by the
// writer before it writes and by the reader after the check, to tell damage from another
// version.
template <class S>
void Serialize(S& s, ReplayHeader& h) {
    s.Magic(kMagic);
    s.Version(kFormatVersion);
    s.U8(h.people);
    s.U8(h.rules);
    s.U64(h.build);
    s.U64(h.world);
}

// The header's 28 bytes, its check included.
std::vector<std::uint8_t> EncodeHeader(const ReplayHeader& header);
// CRC-32 of a header's first 24 bytes.
std::uint32_t HeaderCheck(const std::uint8_t* bytes);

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
