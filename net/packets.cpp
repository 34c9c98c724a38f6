#include "net/packets.h"

#include <cstdint>
#include <type_traits>

#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

// Layout: byte 0 the protocol version, byte 1 the message type (the index of its
// alternative in NetMessage, plus one), then the message's fields. Ticks and sizes are
// variable-length integers, hashes 8 bytes, texts a length byte and their characters. In
// input messages the acknowledgements and the first tick of each run are written as
// signed distances from the sender's tick, which take one byte when close.
//
// Each message has one Serialize, a template over ByteWriter and ByteReader. A writer
// never changes the message: what only a reader must do is marked `if constexpr`.

namespace {

// A person's number; one out of range fails the message, and the description stops
// before using it.
template <class S>
void Person(S& s, std::uint8_t& person) {
    s.U8(person);
    s.Check(person < MaxPlayers);
}

// A person's name, never empty.
template <class S>
void Name(S& s, std::string& name) {
    s.Text(name, MaxNameBytes);
    s.Check(IsName(name));
}

// 1 to MaxPlayers places, each a name or empty where nobody is.
template <class S>
void Places(S& s, std::vector<std::string>& names) {
    s.Items(names, 1, MaxPlayers);
    for (std::string& name : names) {
        s.Text(name, MaxNameBytes);
        s.Check(name.empty() || IsName(name));
    }
}

template <class S>
void Record(S& s, PlayerInput& r) {
    s.I16(r.cursorX);
    s.I16(r.cursorY);
    s.U8(r.buttons);
    s.U8(r.stroke);
    s.U8(r.commands);
    s.U8(r.rules);
}

// A tick, at most MaxGameTick.
template <class S>
void Tick(S& s, std::uint32_t& tick) {
    s.Var(tick, MaxGameTick);
}

// A tick as its distance from the sender's tick; the tick must lie within 0 .. MaxGameTick.
template <class S>
void Near(S& s, std::uint32_t senderTick, std::uint32_t& tick) {
    if constexpr (S::Reading) {
        std::int32_t distance;
        s.ZigZag(distance);
        const std::int64_t t = std::int64_t(senderTick) - distance;
        s.Check(t >= 0 && t <= std::int64_t(MaxGameTick));
        tick = s.Ok() ? std::uint32_t(t) : 0;
    } else {
        const std::int64_t distance = std::int64_t(senderTick) - std::int64_t(tick);
        s.Check(tick <= MaxGameTick && distance >= INT32_MIN && distance <= INT32_MAX);
        s.ZigZag(std::int32_t(distance));
    }
}

// The code of record i of a run as written: 0x80 | (n - 1) for n unchanged records (up to
// 128), else the InputField bits of the fields that follow.
std::uint8_t RecordCode(const InputRun& run, int i) {
    if (run.changed[i] != 0) return run.changed[i];
    int same = 1;
    while (i + same < run.count && run.changed[i + same] == 0 && same < 128) ++same;
    return std::uint8_t(0x80 | (same - 1));
}

template <class S>
void Records(S& s, InputRun& run) {
    for (int i = 0; i < run.count && s.Ok();) {
        std::uint8_t code = 0;
        if constexpr (!S::Reading) code = RecordCode(run, i);
        s.U8(code);
        if (code & 0x80) {
            const int same = (code & 0x7F) + 1;
            s.Check(same <= run.count - i, CodecError::BadCount);
            if constexpr (S::Reading) {
                for (int k = 0; k < same && s.Ok(); ++k) run.changed[i + k] = 0, run.records[i + k] = {};
            }
            i += same;
            continue;
        }
        s.Check(!(code & 0x40));
        PlayerInput& r = run.records[i];
        if constexpr (S::Reading) {
            r = {};
            run.changed[i] = code;
        }
        if (code & FieldCursorX) s.ZigZag(r.cursorX);
        if (code & FieldCursorY) s.ZigZag(r.cursorY);
        if (code & FieldButtons) s.U8(r.buttons);
        if (code & FieldStroke) s.U8(r.stroke);
        if (code & FieldCommands) s.U8(r.commands);
        if (code & FieldRules) s.U8(r.rules);
        ++i;
    }
}

template <class S>
void Serialize(S& s, HelloMsg& m) {
    s.U64(m.build);
    Name(s, m.name);
}

template <class S>
void Serialize(S& s, RefuseMsg& m) {
    s.Enum(m.reason, LastCloseReason);
    s.Text(m.text, MaxReasonBytes);
}

template <class S>
void Serialize(S& s, StartMsg& m) {
    s.U8(m.you);
    s.Items(m.names, 1, MaxPlayers);
    for (std::string& name : m.names) Name(s, name);
    s.Check(m.you < m.names.size());
    s.Bytes(m.settings, MaxSettingsBytes);
}

template <class S>
void Serialize(S& s, InputMsg& m) {
    Tick(s, m.senderTick);
    s.I8(m.advantage);
    s.U8(m.ackMask);
    for (int p = 0; p < MaxPlayers; ++p)
        if (m.ackMask & (1u << p)) Near(s, m.senderTick, m.received[p]);
    s.Count(m.runCount, 0, MaxPlayers);
    unsigned seen = 0;
    for (int i = 0; i < m.runCount && s.Ok(); ++i) {
        InputRun& run = m.runs[i];
        Person(s, run.person);
        Near(s, m.senderTick, run.firstTick);
        s.Count(run.count, 1, MaxRunTicks);
        if (!s.Ok()) return;
        s.Check(!(seen & (1u << run.person)));
        s.Check(run.firstTick <= MaxGameTick - run.count);
        seen |= 1u << run.person;
        Records(s, run);
    }
}

template <class S>
void Serialize(S& s, HashMsg& m) {
    Tick(s, m.tick);
    s.U64(m.hash);
}

template <class S>
void Serialize(S& s, OutOfSyncMsg& m) {
    Tick(s, m.tick);
}

template <class S>
void Serialize(S& s, PeopleMsg& m) {
    Places(s, m.names);
    s.Text(m.said, MaxReasonBytes);
}

template <class S>
void Serialize(S& s, LateStartMsg& m) {
    s.U8(m.you);
    Tick(s, m.tick);
    s.Var(m.rounds);
    s.Check(m.rounds <= m.tick);
    Places(s, m.names);
    s.Check(m.you < m.names.size());
    s.Bytes(m.settings, MaxSettingsBytes);
    for (PlayerInput& record : m.before) Record(s, record);
    s.Items(m.own, 0, MaxRunTicks);
    for (PlayerInput& record : m.own) Record(s, record);
    s.Var(m.stateBytes);
    s.Var(m.packedBytes);
    // A state follows, so that the receiver has something to wait for.
    s.Check(m.stateBytes > 0 && m.stateBytes <= MaxStateBytes && m.packedBytes > 0 &&
                m.packedBytes <= MaxPackedStateBytes,
            CodecError::BadCount);
}

template <class S>
void Serialize(S& s, StatePartMsg& m) {
    s.Var(m.offset);
    s.Bytes(m.bytes, MaxStatePartBytes);
    s.Check(!m.bytes.empty(), CodecError::BadCount);
}

template <std::size_t I = 0>
void ReadAlternative(ByteReader& r, std::size_t type, NetMessage& out) {
    if constexpr (I < std::variant_size_v<NetMessage>) {
        if (type == I) return Serialize(r, out.emplace<I>());
        ReadAlternative<I + 1>(r, type, out);
    }
}

}  // namespace

bool WriteMessage(const NetMessage& message, std::vector<std::uint8_t>& out) {
    out.clear();
    ByteWriter w(out, MaxPacketBytes);
    w.Version(NetProtocolVersion);
    w.U8(std::uint8_t(message.index() + 1));
    // A writer only reads the message it is given.
    std::visit([&w](const auto& m) { Serialize(w, const_cast<std::remove_const_t<std::remove_reference_t<decltype(m)>>&>(m)); },
               message);
    if (!w.Ok()) out.clear();
    return w.Ok();
}

CodecError ReadMessage(std::span<const std::uint8_t> bytes, NetMessage& out) {
    ByteReader r(bytes);
    r.Version(NetProtocolVersion);
    std::uint8_t type;
    r.U8(type);
    r.Check(type >= 1 && type <= std::variant_size_v<NetMessage>);
    if (r.Ok()) ReadAlternative(r, type - 1u, out);
    r.Finish();
    return r.Error();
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
