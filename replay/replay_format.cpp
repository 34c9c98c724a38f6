/*
 * Encodes and decodes the replay format: the header and block heads with their CRC-32 checks, and
 * each person's lane of predicted ticks. The writer feeds EncodeTick one tick at a time; it counts
 * ticks that match the prediction and writes a run, step or fields code when one differs.
 * CloseLane is called at each block end. The reader calls DecodePayload with Tracks that carry
 * each prediction from block to block.
 */
#include "replay/replay_format.h"

#include <zlib.h>

namespace replay {

namespace {

// Six bits hold a run's length less one, so a run is 1 to 64 ticks.
constexpr int kMaxRun = 64;

std::uint32_t Crc(std::uint32_t crc, const std::uint8_t* bytes, std::size_t n) {
    return static_cast<std::uint32_t>(crc32(crc, bytes, static_cast<uInt>(n)));
}

std::int32_t PredictedX(const Track& t) { return t.last.cursorX + t.moveX; }
std::int32_t PredictedY(const Track& t) { return t.last.cursorY + t.moveY; }

void FollowPerson(Track& t, const PlayerInput& now) {
    t.moveX = now.cursorX - t.last.cursorX;
    t.moveY = now.cursorY - t.last.cursorY;
    t.last = now;
}

// Moves the track on to the tick whose cursor is off the prediction by (dx, dy) and whose
// other fields are those of `fields`; false when that cursor leaves the 16-bit range (no
// recording has such a tick).
bool MoveOn(Track& t, std::int32_t dx, std::int32_t dy, PlayerInput fields) {
    const std::int32_t x = PredictedX(t) + dx, y = PredictedY(t) + dy;
    if (x < -32768 || x > 32767 || y < -32768 || y > 32767) return false;
    fields.cursorX = static_cast<std::int16_t>(x);
    fields.cursorY = static_cast<std::int16_t>(y);
    FollowPerson(t, fields);
    return true;
}

// The cursor moved as in the last tick, and nothing else changed.
bool PersonAsPredicted(const Track& t, const PlayerInput& now) {
    // cursorOnly is the last record with the new cursor, so comparing it with now checks that
    // every other field is unchanged.
    PlayerInput cursorOnly = t.last;
    cursorOnly.cursorX = now.cursorX;
    cursorOnly.cursorY = now.cursorY;
    return now.cursorX == PredictedX(t) && now.cursorY == PredictedY(t) && now == cursorOnly;
}

// The code of one tick that is not as predicted.
TickCode OffCode(const Track& t, const PlayerInput& now) {
    const std::int32_t dx = now.cursorX - PredictedX(t), dy = now.cursorY - PredictedY(t);
    PlayerInput cursorOnly = t.last;
    cursorOnly.cursorX = now.cursorX;
    cursorOnly.cursorY = now.cursorY;
    TickCode c;
    // For example, dx 1 and dy -2 with nothing else changed give 0x40 | 5 << 3 | 2 = 0x6A, and
    // DecodeLane gets back 5 - 4 and 2 - 4.
    if (now == cursorOnly && dx >= -4 && dx <= 3 && dy >= -4 && dy <= 3) {
        c.code = static_cast<std::uint8_t>(kStepCode | (dx + 4) << 3 | (dy + 4));
        return c;
    }
    // Otherwise the mask names only what changed, so a cursor axis that is off by 0 costs no
    // bytes.
    unsigned mask = 0;
    if (dx) mask |= FieldX;
    if (dy) mask |= FieldY;
    if (now.buttons != t.last.buttons) mask |= FieldButtons;
    if (now.stroke != t.last.stroke) mask |= FieldStroke;
    if (now.commands != t.last.commands) mask |= FieldCommands;
    if (now.rules != t.last.rules) mask |= FieldRules;
    c.code = static_cast<std::uint8_t>(kFieldsCode | mask);
    c.dx = dx;
    c.dy = dy;
    c.fields = now;
    return c;
}

// Reads one lane of `ticks` ticks into every `stride`-th record of `out`.
bool DecodeLane(ByteReader& r, int ticks, Track& track, PlayerInput* out, int stride) {
    for (int tick = 0; tick < ticks;) {
        TickCode c;
        // Fields that a fields code's mask does not name keep the last tick's values.
        c.fields = track.last;
        Serialize(r, c);
        if (!r.Ok()) return false;
        switch (c.code & 0xC0) {
            case kRunCode: {
                const int run = (c.code & 0x3F) + 1;
                // A run that reaches past the block's ticks is damage, because the writer ends
                // every run inside its block.
                if (run > ticks - tick) return false;
                for (const int last = tick + run; tick < last; ++tick) {
                    if (!MoveOn(track, 0, 0, track.last)) return false;
                    out[tick * stride] = track.last;
                }
                continue;
            }
            case kStepCode:
                c.dx = ((c.code >> 3) & 7) - 4;
                c.dy = (c.code & 7) - 4;
                break;
            case kFieldsCode:
                break;
            default:
                return false;
        }
        if (!MoveOn(track, c.dx, c.dy, c.fields)) return false;
        // Records are interleaved tick by tick: with 2 people, person 1 writes out[1], out[3] and
        // out[5].
        out[tick++ * stride] = track.last;
    }
    return true;
}

void PutRuns(int ticks, ByteWriter& w) {
    for (; ticks > 0; ticks -= kMaxRun) {
        TickCode run;
        // For example, 150 pending ticks are written as 0xFF, 0xFF and 0xD5 (runs of 64, 64 and
        // 22), and 0 pending ticks write nothing.
        run.code = static_cast<std::uint8_t>(kRunCode | ((ticks < kMaxRun ? ticks : kMaxRun) - 1));
        Serialize(w, run);
    }
}

}  // namespace

std::vector<std::uint8_t> EncodeHeader(const ReplayHeader& header) {
    std::vector<std::uint8_t> bytes;
    ByteWriter w(bytes, kHeaderBytes);
    ReplayHeader h = header;
    // Serialize takes a non-const header, because the same function also reads, so the header is
    // copied first.
    Serialize(w, h);
    w.U32(HeaderCheck(bytes.data()));
    return bytes;
}

std::uint32_t HeaderCheck(const std::uint8_t* bytes) { return Crc(crc32(0, nullptr, 0), bytes, 24); }

std::array<std::uint8_t, kBlockHeaderBytes> EncodeHead(BlockHead head) {
    std::vector<std::uint8_t> bytes;
    ByteWriter w(bytes, kBlockHeaderBytes);
    Serialize(w, head);
    std::array<std::uint8_t, kBlockHeaderBytes> out{};
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return out;
}

BlockHead DecodeHead(const std::uint8_t* bytes) {
    ByteReader r(std::span(bytes, kBlockHeaderBytes));
    BlockHead head;
    Serialize(r, head);
    return head;
}

std::uint32_t BlockCheck(std::uint32_t ticksBefore, const BlockHead& head, const std::uint8_t* payload) {
    std::vector<std::uint8_t> before;
    ByteWriter w(before);
    w.U32(ticksBefore);
    w.U16(head.bytes);
    w.U8(head.ticks);
    // crc32(0, nullptr, 0) gives zlib's initial value. The head's own check field is left out and
    // the ticks before the block are put in, so a moved block fails: a block checked with 100
    // ticks before it fails when read with 0.
    const std::uint32_t crc = Crc(crc32(0, nullptr, 0), before.data(), before.size());
    return Crc(crc, payload, head.bytes);
}

void EncodeTick(Lane& lane, const PlayerInput& now) {
    if (PersonAsPredicted(lane.track, now)) {
        ++lane.runTicks;
    } else {
        ByteWriter w(lane.bytes);
        // Pending predicted ticks are written before the off code so that the codes stay in tick
        // order.
        PutRuns(lane.runTicks, w);
        lane.runTicks = 0;
        TickCode code = OffCode(lane.track, now);
        Serialize(w, code);
    }
    // The track follows the actual record in both cases, so the next prediction uses this tick's
    // real move.
    FollowPerson(lane.track, now);
}

void CloseLane(Lane& lane, std::vector<std::uint8_t>& out) {
    ByteWriter w(lane.bytes);
    PutRuns(lane.runTicks, w);
    lane.runTicks = 0;
    out.insert(out.end(), lane.bytes.begin(), lane.bytes.end());
    // The track is kept, so the next block's lane predicts from this block's last tick, as the
    // reader's Tracks do.
    lane.bytes.clear();
}

bool DecodePayload(std::span<const std::uint8_t> payload, int ticks, int people, Track* tracks, PlayerInput* out) {
    ByteReader r(payload);
    for (int person = 0; person < people; ++person) {
        if (!DecodeLane(r, ticks, tracks[person], out + person, people)) return false;
    }
    r.Finish();
    return r.Ok();
}

}  // namespace replay
