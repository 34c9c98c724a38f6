/*
 * Round-trip and refusal tests for the game packet codec. EveryMessage supplies one of each
 * message with non-default fields, and these are written, read back, cut short at every length,
 * and checked to re-encode identically. The writer is tested for refusing out-of-bound messages
 * with an empty output, and the reader for refusing hand-built byte sequences with a specific
 * CodecError. Input runs are checked for decoding to the records they were encoded from, against
 * the same previous record, and for staying small when input does not change.
 */
#include "net/packets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Fails the test if the writer refuses, and streams the variant index so the failing message kind
// is named.
Bytes Write(const NetMessage& m) {
    Bytes out;
    EXPECT_TRUE(WriteMessage(m, out)) << "message " << m.index();
    return out;
}

// Two runs that exercise delta encoding. Person 1 has 20 records, the first ten with cursor -384
// and the rest with 384, starting at tick 69980 and encoded against a previous record of {383,
// -384}. Person 6 has three records from tick 0, the first default and the next two with changed
// buttons.
InputMsg TwoRuns() {
    InputMsg m;
    m.senderTick = 70000;
    m.advantage = -3;
    // The acknowledged mask has bits 1 and 6 set, matching the two received entries filled in
    // below. One of them is tick 0, so a zero acknowledgement is still sent.
    m.ackMask = 1 << 1 | 1 << 6;
    m.received[1] = 69990;
    m.received[6] = 0;
    std::vector<PlayerInput> a(20), b(3);
    for (int i = 0; i < 20; ++i) a[i] = {std::int16_t(i < 10 ? -384 : 384), 7, InputFire, 0, 0, 0x21};
    b[1].buttons = b[2].buttons = InputBoost | InputGesture;
    b[2].stroke = 3;
    b[2].commands = InputForfeit;
    m.runCount = 2;
    m.runs[0].person = 1;
    m.runs[0].firstTick = 69980;
    EncodeRun(m.runs[0], PlayerInput{383, -384, 0, 0, 0, 0}, a);
    m.runs[1].person = 6;
    m.runs[1].firstTick = 0;
    EncodeRun(m.runs[1], PlayerInput{}, b);
    return m;
}

// One of every message, each with its fields away from their defaults.
std::vector<NetMessage> EveryMessage() {
    return {
        HelloMsg{0x0123456789ABCDEFull, "pilot-7"},
        RefuseMsg{CloseReason::OtherVersion, "This host runs another version of Corvelane"},
        StartMsg{2, {"host", "ann", "bo"}, Bytes{1, 2, 3, 250}},
        TwoRuns(),
        HashMsg{MaxGameTick, 0xFEDCBA9876543210ull},
        OutOfSyncMsg{123456},
        PeopleMsg{{"host", "", "bo"}, "ann stopped sending"},
        [] {
            // The braces fill LateStartMsg in declaration order. The tick 123456 is set above the
            // round count of 2, as the "more rounds than ticks" case below requires.
            LateStartMsg m{3, 123456, 2, {"host", "", "bo", "cy"}, Bytes{1, 2}, {}, {}, 91000, 30000};
            m.before[0] = PlayerInput{-384, 384, 0xFF, 4, InputForfeit, 0x21};
            m.before[7].commands = InputLeft;
            m.own = {PlayerInput{1, -1, 0, 0, InputJoin, 0}, PlayerInput{2, -2, InputFire, 0, InputJoin, 0}};
            return m;
        }(),
        StatePartMsg{6000, Bytes(MaxStatePartBytes, 0xA5)},
    };
}

TEST(Packets, EveryMessageReadsBackAsWritten) {
    for (const NetMessage& sent : EveryMessage()) {
        NetMessage got;
        ASSERT_EQ(ReadMessage(Write(sent), got), CodecError::None) << sent.index();
        ASSERT_EQ(got.index(), sent.index());
        // Comparing re-encodings rather than messages means every field the writer emits must
        // survive the round trip byte for byte.
        EXPECT_EQ(Write(got), Write(sent)) << sent.index();
    }
}

// A packet cut short anywhere is refused, whatever the message.
TEST(Packets, EveryMessageCutShortIsRefused) {
    for (const NetMessage& sent : EveryMessage()) {
        const Bytes whole = Write(sent);
        for (std::size_t n = 0; n < whole.size(); ++n) {
            NetMessage got;
            // Every prefix, including zero bytes, must give Truncated specifically; another error
            // would mean the reader checks a value before it checks there are enough bytes.
            ASSERT_EQ(ReadMessage(std::span(whole.data(), n), got), CodecError::Truncated)
                << "message " << sent.index() << " cut to " << n << " of " << whole.size() << " bytes";
        }
    }
}

// The writer keeps the reader's bounds: a message out of them gives no packet at all.
TEST(Packets, MessagesOutOfBoundsAreNotWritten) {
    InputMsg nineRuns;
    nineRuns.runCount = MaxPlayers + 1;
    InputMsg runOfPerson8;
    runOfPerson8.runCount = 1;
    // Persons are numbered from 0, so MaxPlayers is one past the last valid person.
    runOfPerson8.runs[0] = {std::uint8_t(MaxPlayers), 0, 1, {}, {}};
    InputMsg emptyRun;
    emptyRun.runCount = 1;
    // A run left with its default tick count holds no tick, which the writer must refuse as a
    // count error.
    InputMsg pastTheLastTick;
    pastTheLastTick.senderTick = MaxGameTick + 1;
    InputMsg runPastTheLastTick;
    runPastTheLastTick.senderTick = MaxGameTick;
    runPastTheLastTick.runCount = 1;
    // A run of 2 ticks starting at MaxGameTick would end one past it, though the run starts on a
    // valid tick.
    runPastTheLastTick.runs[0] = {0, MaxGameTick, 2, {}, {}};
    LateStartMsg tooManyOwn{0, 0, 0, {"a"}, {}, {}, std::vector<PlayerInput>(MaxRunTicks + 1), 0, 0};
    const struct {
        const char* what;
        NetMessage message;
        CodecError error;
    } cases[] = {
        {"an empty name", HelloMsg{1, ""}, CodecError::BadValue},
        {"a name of 25 characters", HelloMsg{1, std::string(MaxNameBytes + 1, 'a')}, CodecError::BadCount},
        {"a name with a line end", HelloMsg{1, "a\nb"}, CodecError::BadValue},
        {"a refusal of no known reason", RefuseMsg{CloseReason(9), ""}, CodecError::BadValue},
        {"a refusal too long to show", RefuseMsg{CloseReason::Full, std::string(MaxReasonBytes + 1, 'x')},
         CodecError::BadCount},
        {"a start of nobody", StartMsg{0, {}, {}}, CodecError::BadCount},
        {"a start of nine", StartMsg{0, std::vector<std::string>(MaxPlayers + 1, "a"), {}}, CodecError::BadCount},
        {"a start for a person not in it", StartMsg{2, {"a", "b"}, {}}, CodecError::BadValue},
        {"a start with a place of nobody", StartMsg{0, {"a", ""}, {}}, CodecError::BadValue},
        {"settings above their bound", StartMsg{0, {"a"}, Bytes(MaxSettingsBytes + 1)}, CodecError::BadCount},
        {"nine runs", nineRuns, CodecError::BadCount},
        {"a run of person 8", runOfPerson8, CodecError::BadValue},
        {"a run of no tick", emptyRun, CodecError::BadCount},
        {"input from past the last tick", pastTheLastTick, CodecError::BadValue},
        {"a run that ends past the last tick", runPastTheLastTick, CodecError::BadValue},
        {"a hash past the last tick", HashMsg{MaxGameTick + 1, 1}, CodecError::BadValue},
        {"out of sync past the last tick", OutOfSyncMsg{MaxGameTick + 1}, CodecError::BadValue},
        {"a late start past the last tick", LateStartMsg{0, MaxGameTick + 1, 0, {"a"}, {}, {}, {}, 0, 0},
         CodecError::BadValue},
        {"a late start after more rounds than ticks", LateStartMsg{0, 5, 6, {"a"}, {}, {}, {}, 0, 0},
         CodecError::BadValue},
        {"people of nobody", PeopleMsg{{}, ""}, CodecError::BadCount},
        {"people with a line end said", PeopleMsg{{"a"}, "a\nb"}, CodecError::BadValue},
        {"a late start with 65 own records", tooManyOwn, CodecError::BadCount},
        {"a late start of no state", LateStartMsg{0, 0, 0, {"a"}, {}, {}, {}, 0, 0}, CodecError::BadCount},
        {"a late start of a state above its bound", LateStartMsg{0, 0, 0, {"a"}, {}, {}, {}, MaxStateBytes + 1, 0},
         CodecError::BadCount},
        {"a state part of no bytes", StatePartMsg{0, {}}, CodecError::BadCount},
        {"a state part above its bound", StatePartMsg{0, Bytes(MaxStatePartBytes + 1)}, CodecError::BadCount},
    };
    for (const auto& c : cases) {
        // Output starts non-empty so the test can see that a refused write clears it rather than
        // leaving old or partial bytes.
        Bytes out{1, 2, 3};
        EXPECT_FALSE(WriteMessage(c.message, out)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
    }
}

// A late start whose tick is past the last one, as a hostile host may send it, is refused
// before any machine adds its horizon to the tick and wraps around.
TEST(Packets, ALateStartAtATickNearTwoToThe32IsRefused) {
    // Encodes the last valid tick and confirms it sits as a five-byte varint at offsets 3 to 7, so
    // the loop below overwrites exactly that field.
    const Bytes last = Write(LateStartMsg{0, MaxGameTick, 2, {"a"}, {}, {}, {}, 1, 1});
    ASSERT_EQ(Bytes(last.begin() + 3, last.begin() + 8), (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x07}));
    for (const std::uint32_t tick : {0x80000000u, 0xFFFFFF80u, 0xFFFFFFFFu}) {
        Bytes b = last;
        // Re-encodes each tick as little-endian 7-bit groups, with the continuation bit 0x80 on
        // the first four bytes. The field keeps its length, and only the value goes past
        // MaxGameTick.
        for (int i = 0; i < 5; ++i) b[std::size_t(3 + i)] = std::uint8_t((tick >> (7 * i)) & 0x7F) | (i < 4 ? 0x80 : 0);
        NetMessage got;
        EXPECT_EQ(ReadMessage(b, got), CodecError::BadValue) << tick;
    }
}

TEST(Packets, InputRunsDecodeToTheRecordsSent) {
    const InputMsg sent = TwoRuns();
    NetMessage got;
    ASSERT_EQ(ReadMessage(Write(sent), got), CodecError::None);
    const InputMsg& m = std::get<InputMsg>(got);
    std::array<PlayerInput, MaxRunTicks> records;
    // Decoding must use the same previous record the run was encoded against, or the deltas
    // rebuild the wrong values.
    DecodeRun(m.runs[0], PlayerInput{383, -384, 0, 0, 0, 0}, records);
    EXPECT_EQ(records[0], (PlayerInput{-384, 7, InputFire, 0, 0, 0x21}));
    EXPECT_EQ(records[19], (PlayerInput{384, 7, InputFire, 0, 0, 0x21}));
    DecodeRun(m.runs[1], PlayerInput{}, records);
    EXPECT_EQ(records[0], PlayerInput{});
    // Only records 0 and 2 of the second run are checked: the first equals the default previous
    // record, and the last carries every changed field.
    EXPECT_EQ(records[2], (PlayerInput{0, 0, InputBoost | InputGesture, 3, InputForfeit, 0}));
}

// A held input costs one byte for a whole run of ticks; a moving cursor a few per tick.
TEST(Packets, UnchangedInputIsNearlyFree) {
    InputMsg held;
    held.runCount = 1;
    held.runs[0].firstTick = 100000;
    const std::vector<PlayerInput> still(MaxRunTicks, PlayerInput{50, -20, InputFire, 0, 0, 0});
    EncodeRun(held.runs[0], still[0], still);
    // Twelve bytes bound a whole run of MaxRunTicks identical records, header and all, so a held
    // input costs almost nothing per tick.
    EXPECT_LE(Write(held).size(), 12u);

    std::vector<PlayerInput> moving(MaxRunTicks);
    for (int i = 0; i < MaxRunTicks; ++i) moving[i].cursorX = std::int16_t(i * 5 - 160);
    EncodeRun(held.runs[0], PlayerInput{}, moving);
    // The cursor moves 5 per tick, and each tick may cost up to two more bytes over the held case.
    EXPECT_LE(Write(held).size(), 12u + 2 * MaxRunTicks);
}

TEST(Packets, BadPacketsAreRefused) {
    const Bytes input = Write(TwoRuns());
    auto set = [](Bytes b, std::size_t at, std::uint8_t v) {
        b[at] = v;
        return b;
    };
    // Each case from with() changes a single byte of the valid TwoRuns packet, so the error comes
    // from that byte alone.
    auto with = [&](std::size_t at, std::uint8_t v) { return set(input, at, v); };
    const Bytes start = Write(StartMsg{0, {"a", "b"}, {}});
    // Place 1 of 4; no settings; 8 records of tick - 1; no own record; sizes 3 and 3.
    const Bytes late = Write(LateStartMsg{1, 0, 0, {"a", "b", "", ""}, {}, {}, {}, 3, 3});
    // In this late start the count of own records sits just before the two sizes, each a single
    // byte here, so it is the third byte from the end.
    const std::size_t ownCountAt = late.size() - 3;
    struct Case {
        const char* what;
        Bytes bytes;
        CodecError error;
    };
    const std::vector<Case> cases = {
        {"empty", {}, CodecError::Truncated},
        {"another version", with(0, NetProtocolVersion + 1), CodecError::OtherVersion},
        {"type 0", {NetProtocolVersion, 0}, CodecError::BadValue},
        {"type past the last", {NetProtocolVersion, 10}, CodecError::BadValue},
        {"version only", {NetProtocolVersion}, CodecError::Truncated},
        {"cut in the middle", Bytes(input.begin(), input.begin() + 20), CodecError::Truncated},
        {"one byte short", Bytes(input.begin(), input.end() - 1), CodecError::Truncated},
        {"a byte too many", [&] { Bytes b = input; b.push_back(0); return b; }(), CodecError::TrailingBytes},
        {"acknowledged tick below 0", {NetProtocolVersion, 4, 5, 0, 1, 12, 0}, CodecError::BadValue},
        {"acknowledged tick above 2^32 - 1", {NetProtocolVersion, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 1, 1, 0},
         CodecError::BadValue},
        {"run from below tick 0", {NetProtocolVersion, 4, 5, 0, 0, 1, 0, 12, 1, 0x80}, CodecError::BadValue},
        {"run of person 8", {NetProtocolVersion, 4, 0, 0, 0, 1, 8, 0, 1, 0x80}, CodecError::BadValue},
        {"two runs of one person", {NetProtocolVersion, 4, 0, 0, 0, 2, 3, 0, 1, 0x80, 3, 0, 1, 0x80}, CodecError::BadValue},
        {"varint of six bytes", {NetProtocolVersion, 5, 0x80, 0x80, 0x80, 0x80, 0x80, 0x01, 0, 0, 0, 0, 0, 0, 0, 0},
         CodecError::BadValue},
        {"varint above 32 bits", {NetProtocolVersion, 5, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0, 0, 0, 0, 0},
         CodecError::BadValue},
        {"run of 65 ticks", {NetProtocolVersion, 4, 0, 0, 0, 1, 0, 0, 65, 0xFF}, CodecError::BadCount},
        {"run of no tick", {NetProtocolVersion, 4, 0, 0, 0, 1, 0, 0, 0}, CodecError::BadCount},
        {"repeat past the run", {NetProtocolVersion, 4, 0, 0, 0, 1, 0, 0, 2, 0x82}, CodecError::BadCount},
        {"unknown field bit", {NetProtocolVersion, 4, 0, 0, 0, 1, 0, 0, 1, 0x40}, CodecError::BadValue},
        {"cursor change of 17 bits", {NetProtocolVersion, 4, 0, 0, 0, 1, 0, 0, 1, 1, 0x80, 0x80, 0x04},
         CodecError::BadValue},
        {"run past the last tick", {NetProtocolVersion, 4, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0, 0, 1, 0, 0, 2, 0x81},
         CodecError::BadValue},
        {"nine runs", {NetProtocolVersion, 4, 0, 0, 0, 9}, CodecError::BadCount},
        {"start of nobody", {NetProtocolVersion, 3, 0, 0}, CodecError::BadCount},
        {"start of nine", {NetProtocolVersion, 3, 0, 9}, CodecError::BadCount},
        {"start for a person not in it", set(start, 2, 2), CodecError::BadValue},
        {"empty name", {NetProtocolVersion, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, CodecError::BadValue},
        {"name of 25 bytes", [] { Bytes b{NetProtocolVersion, 1, 0, 0, 0, 0, 0, 0, 0, 0, 25}; b.resize(b.size() + 25, 'a'); return b; }(),
         CodecError::BadCount},
        {"name with a control byte", {NetProtocolVersion, 1, 0, 0, 0, 0, 0, 0, 0, 0, 2, 'a', '\n'}, CodecError::BadValue},
        {"name longer than the packet", {NetProtocolVersion, 1, 0, 0, 0, 0, 0, 0, 0, 0, 5, 'a'}, CodecError::Truncated},
        {"settings above the bound", {NetProtocolVersion, 3, 0, 1, 1, 'a', 0x81, 0x02}, CodecError::BadCount},
        {"settings longer than the packet", {NetProtocolVersion, 3, 0, 1, 1, 'a', 0x10, 1, 2}, CodecError::Truncated},
        {"unknown refusal", {NetProtocolVersion, 2, 9, 0}, CodecError::BadValue},
        {"empty place in a start", [] { Bytes b{NetProtocolVersion, 3, 0, 2, 1, 'a', 0, 0}; return b; }(),
         CodecError::BadValue},
        {"place name with a control byte", {NetProtocolVersion, 7, 2, 1, 'a', 1, 0x7F}, CodecError::BadValue},
        {"people of nobody", {NetProtocolVersion, 7, 0}, CodecError::BadCount},
        {"people of nine", {NetProtocolVersion, 7, 9}, CodecError::BadCount},
        {"late start for a place not in it", set(late, 2, 4), CodecError::BadValue},
        {"late start with 65 own records", set(late, ownCountAt, 65), CodecError::BadCount},
        {"late start of a state above the bound", [&] {
             // The sizes are replaced with a longer varint, so the rest of the packet is kept and
             // only the state size goes over its bound.
             Bytes b(late.begin(), late.end() - 2);  // without the two sizes
             for (std::uint8_t x : {0x81, 0x80, 0x80, 0x01, 0x00}) b.push_back(x);  // 2 MiB + 1, 0
             return b;
         }(), CodecError::BadCount},
        {"late start cut short", Bytes(late.begin(), late.end() - 1), CodecError::Truncated},
        {"state part of no bytes", {NetProtocolVersion, 9, 0, 0}, CodecError::BadCount},
        {"state part above the bound", [] {
             // The length field precedes its data, and exactly that many bytes follow. The refusal
             // therefore comes from the bound, not from truncation.
             Bytes b{NetProtocolVersion, 9, 0, 0xF1, 0x2E};  // 6001 bytes
             b.resize(b.size() + 6001, 0);
             return b;
         }(), CodecError::BadCount},
    };
    for (const Case& c : cases) {
        NetMessage got;
        // Each case must yield its exact CodecError, not just any failure, so a change to which
        // check fires first shows up here.
        EXPECT_EQ(ReadMessage(c.bytes, got), c.error) << c.what;
    }
}

}  // namespace
