#include "replay/replay_format.h"

#include <zlib.h>

#include <cstring>

namespace replay {

namespace {

enum Field : unsigned { FieldX = 1, FieldY = 2, FieldButtons = 4, FieldStroke = 8, FieldCommands = 16, FieldRules = 32 };

constexpr unsigned char kRunCode = 0xC0;
constexpr unsigned char kStepCode = 0x40;
constexpr unsigned char kFieldsCode = 0x80;
constexpr int kMaxRun = 64;

std::uint32_t Crc(std::uint32_t crc, const unsigned char* bytes, std::size_t n) {
    return static_cast<std::uint32_t>(crc32(crc, bytes, static_cast<uInt>(n)));
}

// A distance from the predicted cursor, -131070..131070, as zigzag, 7 bits a byte, low
// bits first: 1 to 3 bytes.
void PutOffset(std::int32_t offset, std::vector<unsigned char>& out) {
    std::uint32_t z = offset < 0 ? (std::uint32_t(-offset) << 1) - 1 : std::uint32_t(offset) << 1;
    while (z >= 0x80) {
        out.push_back(static_cast<unsigned char>(z | 0x80));
        z >>= 7;
    }
    out.push_back(static_cast<unsigned char>(z));
}

// Reads what PutOffset wrote; false when the bytes run out or take more than 3 bytes.
bool GetOffset(const unsigned char*& p, const unsigned char* end, std::int32_t& offset) {
    std::uint32_t z = 0;
    for (int shift = 0;; shift += 7) {
        if (p == end || shift > 14) return false;
        const unsigned char b = *p++;
        z |= std::uint32_t(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    offset = (z & 1) ? -std::int32_t(z >> 1) - 1 : std::int32_t(z >> 1);
    return true;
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
    PlayerInput cursorOnly = t.last;
    cursorOnly.cursorX = now.cursorX;
    cursorOnly.cursorY = now.cursorY;
    return now.cursorX == PredictedX(t) && now.cursorY == PredictedY(t) && now == cursorOnly;
}

// One tick that is not as predicted.
void EncodeOff(const Track& t, const PlayerInput& now, std::vector<unsigned char>& out) {
    const std::int32_t dx = now.cursorX - PredictedX(t), dy = now.cursorY - PredictedY(t);
    PlayerInput cursorOnly = t.last;
    cursorOnly.cursorX = now.cursorX;
    cursorOnly.cursorY = now.cursorY;
    if (now == cursorOnly && dx >= -4 && dx <= 3 && dy >= -4 && dy <= 3) {
        out.push_back(static_cast<unsigned char>(kStepCode | (dx + 4) << 3 | (dy + 4)));
    } else {
        unsigned mask = 0;
        if (dx) mask |= FieldX;
        if (dy) mask |= FieldY;
        if (now.buttons != t.last.buttons) mask |= FieldButtons;
        if (now.stroke != t.last.stroke) mask |= FieldStroke;
        if (now.commands != t.last.commands) mask |= FieldCommands;
        if (now.rules != t.last.rules) mask |= FieldRules;
        out.push_back(static_cast<unsigned char>(kFieldsCode | mask));
        if (mask & FieldX) PutOffset(dx, out);
        if (mask & FieldY) PutOffset(dy, out);
        if (mask & FieldButtons) out.push_back(now.buttons);
        if (mask & FieldStroke) out.push_back(now.stroke);
        if (mask & FieldCommands) out.push_back(now.commands);
        if (mask & FieldRules) out.push_back(now.rules);
    }
}

// Reads one lane of `ticks` ticks into every `stride`-th record of `out`.
bool DecodeLane(const unsigned char*& p, const unsigned char* end, int ticks, Track& track, PlayerInput* out,
                int stride) {
    for (int tick = 0; tick < ticks;) {
        if (p == end) return false;
        const unsigned char code = *p++;
        if ((code & 0xC0) == kRunCode) {
            const int run = (code & 0x3F) + 1;
            if (run > ticks - tick) return false;
            for (const int last = tick + run; tick < last; ++tick) {
                if (!MoveOn(track, 0, 0, track.last)) return false;
                out[tick * stride] = track.last;
            }
            continue;
        }
        std::int32_t dx = 0, dy = 0;
        PlayerInput fields = track.last;
        if ((code & 0xC0) == kStepCode) {
            dx = ((code >> 3) & 7) - 4;
            dy = (code & 7) - 4;
        } else if ((code & 0xC0) == kFieldsCode) {
            if ((code & FieldX) && !GetOffset(p, end, dx)) return false;
            if ((code & FieldY) && !GetOffset(p, end, dy)) return false;
            std::uint8_t* bytes[] = {&fields.buttons, &fields.stroke, &fields.commands, &fields.rules};
            for (int i = 0; i < 4; ++i) {
                if (!(code & (FieldButtons << i))) continue;
                if (p == end) return false;
                *bytes[i] = *p++;
            }
        } else {
            return false;
        }
        if (!MoveOn(track, dx, dy, fields)) return false;
        out[tick++ * stride] = track.last;
    }
    return true;
}

void PutRuns(int ticks, std::vector<unsigned char>& out) {
    for (; ticks > 0; ticks -= kMaxRun)
        out.push_back(static_cast<unsigned char>(kRunCode | ((ticks < kMaxRun ? ticks : kMaxRun) - 1)));
}

}  // namespace

void PutU16(unsigned char* to, std::uint16_t v) {
    to[0] = static_cast<unsigned char>(v);
    to[1] = static_cast<unsigned char>(v >> 8);
}
void PutU32(unsigned char* to, std::uint32_t v) {
    PutU16(to, static_cast<std::uint16_t>(v));
    PutU16(to + 2, static_cast<std::uint16_t>(v >> 16));
}
void PutU64(unsigned char* to, std::uint64_t v) {
    PutU32(to, static_cast<std::uint32_t>(v));
    PutU32(to + 4, static_cast<std::uint32_t>(v >> 32));
}
std::uint16_t GetU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t GetU32(const unsigned char* p) { return GetU16(p) | std::uint32_t(GetU16(p + 2)) << 16; }
std::uint64_t GetU64(const unsigned char* p) { return GetU32(p) | std::uint64_t(GetU32(p + 4)) << 32; }

void EncodeHeader(const ReplayHeader& header, unsigned char out[kHeaderBytes]) {
    std::memcpy(out, kMagic, 4);
    PutU16(out + 4, kFormatVersion);
    out[6] = header.people;
    out[7] = header.rules;
    PutU64(out + 8, header.build);
    PutU64(out + 16, header.world);
    PutU32(out + 24, HeaderCheck(out));
}

std::uint32_t HeaderCheck(const unsigned char* bytes) { return Crc(crc32(0, nullptr, 0), bytes, 24); }

std::uint32_t BlockCheck(std::uint32_t ticksBefore, const unsigned char* blockHeader,
                         const unsigned char* payload, std::size_t payloadBytes) {
    unsigned char before[4];
    PutU32(before, ticksBefore);
    std::uint32_t crc = Crc(crc32(0, nullptr, 0), before, 4);
    crc = Crc(crc, blockHeader, 3);
    return Crc(crc, payload, payloadBytes);
}

void EncodeTick(Lane& lane, const PlayerInput& now) {
    if (PersonAsPredicted(lane.track, now)) {
        ++lane.runTicks;
    } else {
        PutRuns(lane.runTicks, lane.bytes);
        lane.runTicks = 0;
        EncodeOff(lane.track, now, lane.bytes);
    }
    FollowPerson(lane.track, now);
}

void CloseLane(Lane& lane, std::vector<unsigned char>& out) {
    PutRuns(lane.runTicks, lane.bytes);
    lane.runTicks = 0;
    out.insert(out.end(), lane.bytes.begin(), lane.bytes.end());
    lane.bytes.clear();
}

bool DecodePayload(const unsigned char* payload, std::size_t bytes, int ticks, int people, Track* tracks,
                   PlayerInput* out) {
    const unsigned char* p = payload;
    const unsigned char* end = payload + bytes;
    for (int person = 0; person < people; ++person) {
        if (!DecodeLane(p, end, ticks, tracks[person], out + person, people)) return false;
    }
    return p == end;
}

}  // namespace replay
