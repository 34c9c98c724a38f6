#include "net/packets.h"

#include <limits>
#include <type_traits>

// Layout: byte 0 the protocol version, byte 1 the message type (the index of its
// alternative in NetMessage, plus one), then the message's fields. Ticks and sizes are
// unsigned LEB128 varints, hashes 8 bytes little-endian, strings a length byte and their
// bytes. In input messages the acknowledgements and the first tick of each run are
// written as signed distances from the sender's tick, which take one byte when close.

namespace {

struct Writer {
    std::vector<std::uint8_t>& out;

    void U8(std::uint8_t v) { out.push_back(v); }
    void Var(std::uint32_t v) {
        while (v >= 0x80) {
            out.push_back(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        out.push_back(std::uint8_t(v));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    }
    // Cut to its bound, with every byte the reader would refuse written as '?'.
    void Text(const std::string& s, std::size_t bound) {
        const std::size_t n = s.size() < bound ? s.size() : bound;
        U8(std::uint8_t(n));
        for (std::size_t i = 0; i < n; ++i) out.push_back(s[i] >= 0x20 && s[i] <= 0x7E ? std::uint8_t(s[i]) : '?');
    }
    void Record(const PlayerInput& r) {
        U8(std::uint8_t(std::uint16_t(r.cursorX)));
        U8(std::uint8_t(std::uint16_t(r.cursorX) >> 8));
        U8(std::uint8_t(std::uint16_t(r.cursorY)));
        U8(std::uint8_t(std::uint16_t(r.cursorY) >> 8));
        U8(r.buttons);
        U8(r.stroke);
        U8(r.commands);
        U8(r.rules);
    }
    void Bytes(const std::vector<std::uint8_t>& b) {
        Var(std::uint32_t(b.size()));
        out.insert(out.end(), b.begin(), b.end());
    }
    void Places(const std::vector<std::string>& names) {
        U8(std::uint8_t(names.size()));
        for (const std::string& name : names) Text(name, MaxNameBytes);
    }
};

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    ReadError error = ReadError::None;

    bool Fail(ReadError e) {
        if (error == ReadError::None) error = e;
        return false;
    }
    bool U8(std::uint8_t& v) {
        if (at >= bytes.size()) return Fail(ReadError::Truncated);
        v = bytes[at++];
        return true;
    }
    // At most five bytes, and the value must fit 32 bits.
    bool Var(std::uint32_t& v) {
        std::uint64_t value = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint8_t b;
            if (!U8(b)) return false;
            value |= std::uint64_t(b & 0x7F) << shift;
            if (!(b & 0x80)) {
                if (value > std::numeric_limits<std::uint32_t>::max()) return Fail(ReadError::BadValue);
                v = std::uint32_t(value);
                return true;
            }
        }
        return Fail(ReadError::BadValue);
    }
    bool U64(std::uint64_t& v) {
        if (bytes.size() - at < 8) return Fail(ReadError::Truncated);
        v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(bytes[at++]) << (8 * i);
        return true;
    }
    // Names and messages are shown on screen: printable ASCII only.
    bool Text(std::string& s, std::size_t bound, bool allowEmpty) {
        std::uint8_t n;
        if (!U8(n)) return false;
        if (n > bound || (n == 0 && !allowEmpty)) return Fail(ReadError::BadCount);
        if (bytes.size() - at < n) return Fail(ReadError::Truncated);
        for (std::size_t i = 0; i < n; ++i)
            if (bytes[at + i] < 0x20 || bytes[at + i] > 0x7E) return Fail(ReadError::BadValue);
        s.assign(reinterpret_cast<const char*>(bytes.data() + at), n);
        at += n;
        return true;
    }
    bool Person(std::uint8_t& p) {
        if (!U8(p)) return false;
        return p < MaxPeople || Fail(ReadError::BadValue);
    }
    bool Record(PlayerInput& r) {
        std::uint8_t b[8];
        for (std::uint8_t& x : b)
            if (!U8(x)) return false;
        r.cursorX = std::int16_t(std::uint16_t(b[0] | b[1] << 8));
        r.cursorY = std::int16_t(std::uint16_t(b[2] | b[3] << 8));
        r.buttons = b[4];
        r.stroke = b[5];
        r.commands = b[6];
        r.rules = b[7];
        return true;
    }
    // A count of bytes that follow, at most `bound`, taken whole.
    bool Bytes(std::vector<std::uint8_t>& out, std::size_t bound) {
        std::uint32_t size;
        if (!Var(size)) return false;
        if (size > bound) return Fail(ReadError::BadCount);
        if (bytes.size() - at < size) return Fail(ReadError::Truncated);
        out.assign(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(at + size));
        at += size;
        return true;
    }
    // 1 to MaxPeople places, each a name or empty.
    bool Places(std::vector<std::string>& names) {
        std::uint8_t count;
        if (!U8(count)) return false;
        if (count == 0 || count > MaxPeople) return Fail(ReadError::BadCount);
        names.resize(count);
        for (std::string& name : names)
            if (!Text(name, MaxNameBytes, true)) return false;
        return true;
    }
};

// Small changes of the cursor either way take one byte.
std::uint32_t ZigZag(std::int16_t d) { return std::uint16_t(std::uint16_t(std::uint16_t(d) << 1) ^ std::uint16_t(d >> 15)); }
std::int16_t UnZigZag(std::uint32_t z) { return std::int16_t(std::uint16_t((z >> 1) ^ (0u - (z & 1)))); }

// --- writing each message ---

void Write(Writer& w, const HelloMsg& m) {
    w.U64(m.build);
    w.Text(m.name, MaxNameBytes);
}

void Write(Writer& w, const RefuseMsg& m) {
    w.U8(std::uint8_t(m.reason));
    w.Text(m.text, MaxReasonBytes);
}

void Write(Writer& w, const StartMsg& m) {
    w.U8(m.you);
    w.U8(std::uint8_t(m.names.size()));
    for (const std::string& name : m.names) w.Text(name, MaxNameBytes);
    w.Var(std::uint32_t(m.settings.size()));
    w.out.insert(w.out.end(), m.settings.begin(), m.settings.end());
}

void WriteRecords(Writer& w, const InputRun& run) {
    for (int i = 0; i < run.count;) {
        if (run.changed[i] == 0) {
            int same = 1;
            while (i + same < run.count && run.changed[i + same] == 0 && same < 128) ++same;
            w.U8(std::uint8_t(0x80 | (same - 1)));
            i += same;
            continue;
        }
        const PlayerInput& r = run.records[i];
        const std::uint8_t f = run.changed[i];
        w.U8(f);
        if (f & FieldCursorX) w.Var(ZigZag(r.cursorX));
        if (f & FieldCursorY) w.Var(ZigZag(r.cursorY));
        if (f & FieldButtons) w.U8(r.buttons);
        if (f & FieldStroke) w.U8(r.stroke);
        if (f & FieldCommands) w.U8(r.commands);
        if (f & FieldRules) w.U8(r.rules);
        ++i;
    }
}

// A tick as its distance from the sender's tick, zigzag coded (-1 is 1, 1 is 2, ...).
void WriteNear(Writer& w, std::uint32_t senderTick, std::uint32_t tick) {
    const std::int64_t d = std::int64_t(senderTick) - std::int64_t(tick);
    w.Var(std::uint32_t(d >= 0 ? std::uint64_t(d) * 2 : std::uint64_t(-d) * 2 - 1));
}

void Write(Writer& w, const InputMsg& m) {
    w.Var(m.senderTick);
    w.U8(std::uint8_t(m.advantage));
    w.U8(m.ackMask);
    for (int p = 0; p < MaxPeople; ++p)
        if (m.ackMask & (1u << p)) WriteNear(w, m.senderTick, m.received[p]);
    w.U8(m.runCount);
    for (int i = 0; i < m.runCount; ++i) {
        const InputRun& run = m.runs[i];
        w.U8(run.person);
        WriteNear(w, m.senderTick, run.firstTick);
        w.U8(run.count);
        WriteRecords(w, run);
    }
}

void Write(Writer& w, const HashMsg& m) {
    w.Var(m.tick);
    w.U64(m.hash);
}

void Write(Writer& w, const ControlMsg& m) {
    w.U8(std::uint8_t(m.kind));
    w.U8(m.person);
    w.Var(m.tick);
    w.Var(m.value);
}

void Write(Writer& w, const PeopleMsg& m) { w.Places(m.names); }

void Write(Writer& w, const LateStartMsg& m) {
    w.U8(m.you);
    w.Var(m.tick);
    w.Var(m.rounds);
    w.Places(m.names);
    w.Bytes(m.settings);
    for (const PlayerInput& r : m.before) w.Record(r);
    w.U8(std::uint8_t(m.own.size()));
    for (const PlayerInput& r : m.own) w.Record(r);
    w.Var(m.stateBytes);
    w.Var(m.packedBytes);
}

void Write(Writer& w, const StatePartMsg& m) {
    w.Var(m.offset);
    w.Bytes(m.bytes);
}

// --- reading each message ---

bool Read(Reader& r, HelloMsg& m) { return r.U64(m.build) && r.Text(m.name, MaxNameBytes, false); }

bool Read(Reader& r, RefuseMsg& m) {
    std::uint8_t reason;
    if (!r.U8(reason)) return false;
    if (reason > std::uint8_t(CloseReason::Left)) return r.Fail(ReadError::BadValue);
    m.reason = CloseReason(reason);
    return r.Text(m.text, MaxReasonBytes, true);
}

bool Read(Reader& r, StartMsg& m) {
    std::uint8_t count;
    if (!r.U8(m.you) || !r.U8(count)) return false;
    if (count == 0 || count > MaxPeople) return r.Fail(ReadError::BadCount);
    if (m.you >= count) return r.Fail(ReadError::BadValue);
    m.names.resize(count);
    for (std::string& name : m.names)
        if (!r.Text(name, MaxNameBytes, false)) return false;
    return r.Bytes(m.settings, MaxSettingsBytes);
}

bool ReadRecords(Reader& r, InputRun& run) {
    for (int i = 0; i < run.count;) {
        std::uint8_t f;
        if (!r.U8(f)) return false;
        if (f & 0x80) {
            const int same = (f & 0x7F) + 1;
            if (same > run.count - i) return r.Fail(ReadError::BadCount);
            for (int k = 0; k < same; ++k) run.changed[i + k] = 0, run.records[i + k] = {};
            i += same;
            continue;
        }
        if (f & 0x40) return r.Fail(ReadError::BadValue);
        PlayerInput rec{};
        std::uint32_t z = 0;
        if (f & FieldCursorX) {
            if (!r.Var(z)) return false;
            if (z > 0xFFFF) return r.Fail(ReadError::BadValue);
            rec.cursorX = UnZigZag(z);
        }
        if (f & FieldCursorY) {
            if (!r.Var(z)) return false;
            if (z > 0xFFFF) return r.Fail(ReadError::BadValue);
            rec.cursorY = UnZigZag(z);
        }
        if ((f & FieldButtons) && !r.U8(rec.buttons)) return false;
        if ((f & FieldStroke) && !r.U8(rec.stroke)) return false;
        if ((f & FieldCommands) && !r.U8(rec.commands)) return false;
        if ((f & FieldRules) && !r.U8(rec.rules)) return false;
        run.records[i] = rec;
        run.changed[i] = f;
        ++i;
    }
    return true;
}

// The tick must lie within 0 .. 2^32 - 1.
bool ReadNear(Reader& r, std::uint32_t senderTick, std::uint32_t& tick) {
    std::uint32_t z;
    if (!r.Var(z)) return false;
    const std::int64_t d = z & 1 ? -(std::int64_t(z) + 1) / 2 : std::int64_t(z) / 2;
    const std::int64_t t = std::int64_t(senderTick) - d;
    if (t < 0 || t > std::int64_t(std::numeric_limits<std::uint32_t>::max())) return r.Fail(ReadError::BadValue);
    tick = std::uint32_t(t);
    return true;
}

bool Read(Reader& r, InputMsg& m) {
    std::uint8_t advantage;
    if (!r.Var(m.senderTick) || !r.U8(advantage) || !r.U8(m.ackMask)) return false;
    m.advantage = std::int8_t(advantage);
    for (int p = 0; p < MaxPeople; ++p)
        if ((m.ackMask & (1u << p)) && !ReadNear(r, m.senderTick, m.received[p])) return false;
    if (!r.U8(m.runCount)) return false;
    if (m.runCount > MaxPeople) return r.Fail(ReadError::BadCount);
    unsigned seen = 0;
    for (int i = 0; i < m.runCount; ++i) {
        InputRun& run = m.runs[i];
        if (!r.Person(run.person) || !ReadNear(r, m.senderTick, run.firstTick) || !r.U8(run.count)) return false;
        if (run.count == 0 || run.count > MaxRunTicks) return r.Fail(ReadError::BadCount);
        if (seen & (1u << run.person)) return r.Fail(ReadError::BadValue);
        if (run.firstTick > std::numeric_limits<std::uint32_t>::max() - run.count) return r.Fail(ReadError::BadValue);
        seen |= 1u << run.person;
        if (!ReadRecords(r, run)) return false;
    }
    return true;
}

bool Read(Reader& r, HashMsg& m) { return r.Var(m.tick) && r.U64(m.hash); }

bool Read(Reader& r, ControlMsg& m) {
    std::uint8_t kind;
    if (!r.U8(kind)) return false;
    if (kind < std::uint8_t(ControlKind::RoundStart) || kind > std::uint8_t(ControlKind::OutOfSync))
        return r.Fail(ReadError::BadValue);
    m.kind = ControlKind(kind);
    return r.Person(m.person) && r.Var(m.tick) && r.Var(m.value);
}

bool Read(Reader& r, PeopleMsg& m) { return r.Places(m.names); }

bool Read(Reader& r, LateStartMsg& m) {
    if (!r.U8(m.you) || !r.Var(m.tick) || !r.Var(m.rounds) || !r.Places(m.names)) return false;
    if (m.you >= m.names.size()) return r.Fail(ReadError::BadValue);
    if (!r.Bytes(m.settings, MaxSettingsBytes)) return false;
    for (PlayerInput& record : m.before)
        if (!r.Record(record)) return false;
    std::uint8_t count;
    if (!r.U8(count)) return false;
    if (count > MaxRunTicks) return r.Fail(ReadError::BadCount);
    m.own.resize(count);
    for (PlayerInput& record : m.own)
        if (!r.Record(record)) return false;
    if (!r.Var(m.stateBytes) || !r.Var(m.packedBytes)) return false;
    if (m.stateBytes > MaxStateBytes || m.packedBytes > MaxPackedStateBytes) return r.Fail(ReadError::BadCount);
    return true;
}

bool Read(Reader& r, StatePartMsg& m) {
    if (!r.Var(m.offset) || !r.Bytes(m.bytes, MaxStatePartBytes)) return false;
    if (m.bytes.empty()) return r.Fail(ReadError::BadCount);
    return true;
}

template <std::size_t I = 0>
bool ReadAlternative(Reader& r, std::size_t type, NetMessage& out) {
    if constexpr (I < std::variant_size_v<NetMessage>) {
        if (type == I) return Read(r, out.emplace<I>());
        return ReadAlternative<I + 1>(r, type, out);
    } else {
        return r.Fail(ReadError::UnknownType);
    }
}

}  // namespace

const char* ReadErrorName(ReadError e) {
    switch (e) {
        case ReadError::None: return "none";
        case ReadError::Empty: return "empty packet";
        case ReadError::OtherVersion: return "another protocol version";
        case ReadError::UnknownType: return "unknown message type";
        case ReadError::Truncated: return "truncated";
        case ReadError::BadCount: return "count or size out of bounds";
        case ReadError::BadValue: return "value out of range";
        case ReadError::TrailingBytes: return "bytes after the message";
    }
    return "?";
}

void WriteMessage(const NetMessage& message, std::vector<std::uint8_t>& out) {
    out.clear();
    Writer w{out};
    w.U8(NetProtocolVersion);
    w.U8(std::uint8_t(message.index() + 1));
    std::visit([&w](const auto& m) { Write(w, m); }, message);
}

ReadError ReadMessage(std::span<const std::uint8_t> bytes, NetMessage& out) {
    if (bytes.empty()) return ReadError::Empty;
    if (bytes[0] != NetProtocolVersion) return ReadError::OtherVersion;
    Reader r{bytes, 1};
    std::uint8_t type;
    if (!r.U8(type)) return r.error;
    if (type == 0 || !ReadAlternative(r, type - 1u, out)) return r.error == ReadError::None ? ReadError::UnknownType : r.error;
    if (r.at != bytes.size()) return ReadError::TrailingBytes;
    return ReadError::None;
}

void EncodeRun(InputRun& run, const PlayerInput& before, std::span<const PlayerInput> records) {
    run.count = std::uint8_t(records.size() < MaxRunTicks ? records.size() : MaxRunTicks);
    const PlayerInput* last = &before;
    for (int i = 0; i < run.count; ++i) {
        const PlayerInput& r = records[i];
        PlayerInput& d = run.records[i];
        d = r;
        d.cursorX = std::int16_t(std::uint16_t(r.cursorX - last->cursorX));
        d.cursorY = std::int16_t(std::uint16_t(r.cursorY - last->cursorY));
        run.changed[i] = std::uint8_t((r.cursorX != last->cursorX ? FieldCursorX : 0) |
                                      (r.cursorY != last->cursorY ? FieldCursorY : 0) |
                                      (r.buttons != last->buttons ? FieldButtons : 0) |
                                      (r.stroke != last->stroke ? FieldStroke : 0) |
                                      (r.commands != last->commands ? FieldCommands : 0) |
                                      (r.rules != last->rules ? FieldRules : 0));
        last = &r;
    }
}

void DecodeRun(const InputRun& run, const PlayerInput& before, std::span<PlayerInput, MaxRunTicks> out) {
    PlayerInput last = before;
    for (int i = 0; i < run.count && i < MaxRunTicks; ++i) {
        const PlayerInput& d = run.records[i];
        const std::uint8_t f = run.changed[i];
        if (f & FieldCursorX) last.cursorX = std::int16_t(std::uint16_t(last.cursorX + d.cursorX));
        if (f & FieldCursorY) last.cursorY = std::int16_t(std::uint16_t(last.cursorY + d.cursorY));
        if (f & FieldButtons) last.buttons = d.buttons;
        if (f & FieldStroke) last.stroke = d.stroke;
        if (f & FieldCommands) last.commands = d.commands;
        if (f & FieldRules) last.rules = d.rules;
        out[i] = last;
    }
}
