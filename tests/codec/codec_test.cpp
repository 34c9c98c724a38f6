/*
 * One templated Serialize describes a sample record once and runs against both ByteWriter and
 * ByteReader, so the same calls fix what is written and what is read. Write and Read wrap the two
 * directions. The tests cover round trips at every bound, exact layout, truncation, the bounds
 * each side enforces, variable-length sizes, the first error sticking, writer capacity and the
 * magic. Errors come back through Error(), and only the reader's Finish notices leftover bytes.
 */
#include "codec/byte_reader.h"
#include "codec/byte_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

enum class Colour : std::uint8_t { Red, Green, Blue };

// One field of every kind the codec has, described once for both ways.
struct Sample {
    std::uint8_t u8 = 0;
    std::uint16_t u16 = 0;
    std::uint32_t u32 = 0;
    std::uint64_t u64 = 0;
    std::int8_t i8 = 0;
    std::int16_t i16 = 0;
    std::uint32_t var = 0;
    std::int32_t zigzag = 0;
    std::int16_t small = 0;  // zigzag, its type's range
    Colour colour = Colour::Red;
    std::uint8_t count = 0;
    std::vector<std::uint16_t> items;
    std::string text;
    Bytes bytes;

    bool operator==(const Sample&) const = default;
};

// The call order is the wire order. Items carries only the element count, and sizes the vector
// when reading, so the loop after it handles the elements. ZigZag without bounds uses its type's
// range, Enum gets the last allowed value, and Count gets inclusive bounds. Check fails with
// BadValue, here when u8 is 99.
template <class S>
void Serialize(S& s, Sample& m) {
    s.Magic("SMPL");
    s.U8(m.u8);
    s.U16(m.u16);
    s.U32(m.u32);
    s.U64(m.u64);
    s.I8(m.i8);
    s.I16(m.i16);
    s.Var(m.var);
    s.ZigZag(m.zigzag, -1000, 1000);
    s.ZigZag(m.small);
    s.Enum(m.colour, Colour::Blue);
    s.Count(m.count, 1, 3);
    s.Items(m.items, 0, 4);
    for (std::uint16_t& item : m.items) s.U16(item);
    s.Text(m.text, 10);
    s.Bytes(m.bytes, 5);
    s.Check(m.u8 != 99);
}

// Serialize takes the record by non-const reference because the reader fills it, so the writer
// works on a copy. The default capacity means unbounded, and the bytes come back even when the
// expected error stopped the writer.
Bytes Write(const Sample& m, std::size_t capacity = std::numeric_limits<std::size_t>::max(),
            CodecError expected = CodecError::None) {
    Bytes out;
    ByteWriter w(out, capacity);
    Sample copy = m;
    Serialize(w, copy);
    EXPECT_EQ(w.Error(), expected);
    return out;
}

CodecError Read(const Bytes& bytes, Sample& m) {
    ByteReader r(bytes);
    Serialize(r, m);
    // Finish turns leftover bytes into TrailingBytes; Serialize alone would not notice them.
    r.Finish();
    return r.Error();
}

// Every field sits at a bound: the top of its range, the bottom for i8, i16 and the bounded
// zigzag, and full items, text and bytes. Smallest takes the other end, with empty containers and
// the count at its lower bound 1.
const Sample Extremes{0xFF, 0xFFFF, 0xFFFFFFFFu, 0xFFFFFFFFFFFFFFFFull, -128, -32768, 0xFFFFFFFFu, -1000, 32767,
                      Colour::Blue, 3, {1, 2, 3, 0xFFFF}, std::string(10, '~'), Bytes(5, 0)};
const Sample Smallest{0, 0, 0, 0, 127, 32767, 0, 1000, -32768, Colour::Red, 1, {}, "", {}};

TEST(Codec, EveryKindReadsBackAsWrittenAtItsEdges) {
    for (const Sample& sent : {Extremes, Smallest}) {
        const Bytes bytes = Write(sent);
        Sample got;
        // A non-empty start shows that the reader replaces the text rather than appending to it.
        got.text = "old";
        ASSERT_EQ(Read(bytes, got), CodecError::None);
        EXPECT_EQ(got, sent);
    }
}

// Fixed sizes are little-endian; variable-length integers take 7 bits a byte, low bits
// first, and signed ones are zigzag coded, so that small values either way take a byte.
TEST(Codec, BytesAreLaidOutAsDocumented) {
    Bytes out;
    ByteWriter w(out);
    w.U16(0x1234);
    w.U32(0x89ABCDEFu);
    w.I16(-2);
    w.Var(0);
    w.Var(127);
    // 300 is 0b10_0101100: the low seven bits 0x2C with the continuation bit give 0xAC, then 300
    // >> 7 = 2 gives 0x02.
    w.Var(300);
    w.Var(0xFFFFFFFFu);
    // Zigzag maps 0, -1, 1, -64 and 64 to 0, 1, 2, 127 and 128, so -64 still fits one byte as 0x7F
    // while 64 needs 0x80 0x01.
    w.ZigZag(std::int32_t(0));
    w.ZigZag(std::int32_t(-1));
    w.ZigZag(std::int32_t(1));
    w.ZigZag(std::int32_t(-64));
    w.ZigZag(std::int32_t(64));
    w.Text("Ab", 5);
    w.Bytes({7}, 5);
    ASSERT_TRUE(w.Ok());
    EXPECT_EQ(out, (Bytes{0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89, 0xFE, 0xFF, 0, 0x7F, 0xAC, 0x02, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x0F, 0, 1, 2, 0x7F, 0x80, 0x01, 2, 'A', 'b', 1, 7}));
}

// Cut short anywhere, a reader fails with Truncated, and what it has not read is zero or
// empty: nothing of the bytes before the cut leaks into the fields after it.
TEST(Codec, CutShortAnywhereIsTruncatedAndLeavesZeros) {
    const Bytes whole = Write(Extremes);
    // The bytes field's length byte and its five bytes end the record, so textEnd is the offset
    // just past the text. A cut before it leaves the text empty; a cut at or after it leaves the
    // whole text.
    const std::size_t textEnd = whole.size() - 1 - Extremes.bytes.size();  // the bytes' size and the bytes follow
    for (std::size_t n = 0; n < whole.size(); ++n) {
        // Starting from Extremes, any field the failed reader left alone would mismatch. Every cut
        // falls before the bytes field ends, so that field is always empty.
        Sample got = Extremes;
        ByteReader r(std::span(whole.data(), n));
        Serialize(r, got);
        ASSERT_EQ(r.Error(), CodecError::Truncated) << "cut to " << n;
        EXPECT_EQ(got.bytes, Bytes{}) << "cut to " << n;
        EXPECT_EQ(got.text, n < textEnd ? "" : Extremes.text) << "cut to " << n;
    }
    Bytes longer = whole;
    longer.push_back(0);
    Sample got;
    EXPECT_EQ(Read(longer, got), CodecError::TrailingBytes);
}

// The writer refuses what the reader would refuse, with the same reason.
TEST(Codec, WriterKeepsTheReadersBounds) {
    // Each case breaks one rule that Extremes passes, and Write expects that error; Colour(3) is
    // one past Blue.
    const struct {
        const char* what;
        void (*change)(Sample&);
        CodecError error;
    } cases[] = {
        {"a zigzag value above its range", [](Sample& m) { m.zigzag = 1001; }, CodecError::BadValue},
        {"a zigzag value below its range", [](Sample& m) { m.zigzag = -1001; }, CodecError::BadValue},
        {"an enumeration past its last value", [](Sample& m) { m.colour = Colour(3); }, CodecError::BadValue},
        {"a count below its bounds", [](Sample& m) { m.count = 0; }, CodecError::BadCount},
        {"a count above its bounds", [](Sample& m) { m.count = 4; }, CodecError::BadCount},
        {"too many items", [](Sample& m) { m.items.resize(5); }, CodecError::BadCount},
        {"a text too long", [](Sample& m) { m.text = std::string(11, 'a'); }, CodecError::BadCount},
        {"a text with a line end", [](Sample& m) { m.text = "a\nb"; }, CodecError::BadValue},
        {"a text with a byte above ASCII", [](Sample& m) { m.text = "caf\xC3\xA9"; }, CodecError::BadValue},
        {"bytes too many", [](Sample& m) { m.bytes.resize(6); }, CodecError::BadCount},
        {"a rule between fields", [](Sample& m) { m.u8 = 99; }, CodecError::BadValue},
    };
    for (const auto& c : cases) {
        Sample bad = Extremes;
        c.change(bad);
        SCOPED_TRACE(c.what);
        Write(bad, std::numeric_limits<std::size_t>::max(), c.error);
    }
}

// The same bounds as a damaged or hostile sender meets them: its bytes made by hand. A
// field that fails reads as zero or empty.
TEST(Codec, ReaderRefusesValuesOutOfBounds) {
    // Each lambda seeds its field with a value the failure must clear. 0xD2 0x0F decodes to 0x52 +
    // (0x0F << 7) = 2002, which is zigzag 1001. 0x80 0x80 0x04 is 4 << 14 = 65536. Five full items
    // follow the count 5, so the refusal comes from the count, not from truncation.
    const struct {
        const char* what;
        Bytes bytes;
        void (*read)(ByteReader&);
        CodecError error;
    } cases[] = {
        {"a zigzag value above its range", {0xD2, 0x0F},  // 1001
         [](ByteReader& r) { std::int32_t v = 5; r.ZigZag(v, -1000, 1000); EXPECT_EQ(v, 0); }, CodecError::BadValue},
        {"a zigzag value below its range", {0xD1, 0x0F},  // -1001
         [](ByteReader& r) { std::int32_t v = 5; r.ZigZag(v, -1000, 1000); EXPECT_EQ(v, 0); }, CodecError::BadValue},
        {"a 16-bit value of 17 bits", {0x80, 0x80, 0x04},
         [](ByteReader& r) { std::int16_t v = 5; r.ZigZag(v); EXPECT_EQ(v, 0); }, CodecError::BadValue},
        {"an enumeration past its last value", {3},
         [](ByteReader& r) { Colour c = Colour::Blue; r.Enum(c, Colour::Blue); EXPECT_EQ(c, Colour::Red); }, CodecError::BadValue},
        {"a count below its bounds", {0},
         [](ByteReader& r) { std::uint8_t n = 5; r.Count(n, 1, 3); EXPECT_EQ(n, 0); }, CodecError::BadCount},
        {"a count above its bounds", {4},
         [](ByteReader& r) { std::uint8_t n = 5; r.Count(n, 1, 3); EXPECT_EQ(n, 0); }, CodecError::BadCount},
        {"too many items", {5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         [](ByteReader& r) { std::vector<std::uint16_t> v{1}; r.Items(v, 0, 4); EXPECT_TRUE(v.empty()); }, CodecError::BadCount},
        {"a text too long", {11, 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a', 'a'},
         [](ByteReader& r) { std::string t = "old"; r.Text(t, 10); EXPECT_EQ(t, ""); }, CodecError::BadCount},
        {"a text with a line end", {3, 'a', '\n', 'b'},
         [](ByteReader& r) { std::string t = "old"; r.Text(t, 10); EXPECT_EQ(t, ""); }, CodecError::BadValue},
        {"a text with a byte above ASCII", {2, 0xC3, 0xA9},
         [](ByteReader& r) { std::string t = "old"; r.Text(t, 10); EXPECT_EQ(t, ""); }, CodecError::BadValue},
        {"bytes too many", {6, 1, 2, 3, 4, 5, 6},
         [](ByteReader& r) { Bytes b{1}; r.Bytes(b, 5); EXPECT_TRUE(b.empty()); }, CodecError::BadCount},
        {"bytes past the end", {6, 1, 2},
         [](ByteReader& r) { Bytes b{1}; r.Bytes(b, 9); EXPECT_TRUE(b.empty()); }, CodecError::Truncated},
        {"another version", {2, 0},
         [](ByteReader& r) { r.Version(std::uint16_t(1)); }, CodecError::OtherVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ByteReader r(c.bytes);
        c.read(r);
        EXPECT_EQ(r.Error(), c.error);
    }
}

// Var's bound also caps the byte count: five bytes for 32 bits, three for 16. Within that count a
// longer encoding is accepted, as zero in five bytes shows. A value past the bound, or one byte
// more, is BadValue, and any failure leaves 0 in place of the seeded 12345.
TEST(Codec, VariableLengthIntegersTakeNoMoreBytesThanTheirBound) {
    const struct {
        const char* what;
        Bytes bytes;
        std::uint32_t most;
        CodecError error;
        std::uint32_t value;
    } cases[] = {
        {"the largest 32-bit value", {0xFF, 0xFF, 0xFF, 0xFF, 0x0F}, 0xFFFFFFFFu, CodecError::None, 0xFFFFFFFFu},
        {"above 32 bits", {0xFF, 0xFF, 0xFF, 0xFF, 0x1F}, 0xFFFFFFFFu, CodecError::BadValue, 0},
        {"six bytes", {0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, 0xFFFFFFFFu, CodecError::BadValue, 0},
        {"zero in five bytes", {0x80, 0x80, 0x80, 0x80, 0x00}, 0xFFFFFFFFu, CodecError::None, 0},
        {"16 bits in three bytes", {0xFF, 0xFF, 0x03}, 0xFFFF, CodecError::None, 0xFFFF},
        {"17 bits where 16 are the most", {0x80, 0x80, 0x04}, 0xFFFF, CodecError::BadValue, 0},
        {"a fourth byte where three are the most", {0x80, 0x80, 0x80, 0x00}, 0xFFFF, CodecError::BadValue, 0},
        {"no last byte", {0x80}, 0xFFFF, CodecError::Truncated, 0},
        {"nothing", {}, 0xFFFF, CodecError::Truncated, 0},
    };
    for (const auto& c : cases) {
        ByteReader r(c.bytes);
        std::uint32_t v = 12345;
        r.Var(v, c.most);
        EXPECT_EQ(r.Error(), c.error) << c.what;
        EXPECT_EQ(v, c.value) << c.what;
    }
    Bytes out;
    ByteWriter w(out);
    // 0x10000 is one past the bound, so the writer refuses it and writes none of its bytes.
    w.Var(0x10000, 0xFFFF);
    EXPECT_EQ(w.Error(), CodecError::BadValue);
    EXPECT_TRUE(out.empty());
}

// The first failure is the one kept, and after it a writer adds nothing and a reader
// reads zeros.
TEST(Codec, FirstFailureSticks) {
    // The tab fails Text with BadValue. The later Check with BadCount keeps that error, and U32
    // adds nothing, so only the first byte stays.
    Bytes out;
    ByteWriter w(out);
    w.U8(1);
    w.Text("a\tb", 10);
    w.Check(false, CodecError::BadCount);
    w.U32(7);
    EXPECT_EQ(w.Error(), CodecError::BadValue);
    EXPECT_EQ(out, Bytes{1});

    // The 0x01 fails the text with BadValue. U32 then reads 0 although four bytes follow, and
    // Finish leaves the error as BadValue.
    const Bytes bytes{3, 'a', 0x01, 'b', 9, 9, 9, 9};
    ByteReader r(bytes);
    std::string text = "old";
    std::uint32_t after = 5;
    r.Text(text, 10);
    r.U32(after);
    r.Finish();
    EXPECT_EQ(r.Error(), CodecError::BadValue);
    EXPECT_EQ(text, "");
    EXPECT_EQ(after, 0u);
}

// A bounded writer fails at the first field that would go past its capacity and leaves
// what came before as it was; up to the capacity exactly, all is well.
TEST(Codec, BoundedWriterStopsAtItsCapacity) {
    // The writer appends after the 0xAA already in the buffer. The U16 would pass the capacity, so
    // it is refused whole, not written in part, and the U8 after it adds nothing.
    Bytes out{0xAA};
    ByteWriter w(out, 6);
    w.U32(0x01020304);
    w.U8(5);
    EXPECT_TRUE(w.Ok());
    w.U16(6);
    w.U8(7);
    EXPECT_EQ(w.Error(), CodecError::Full);
    EXPECT_EQ(out, (Bytes{0xAA, 4, 3, 2, 1, 5}));

    Bytes text;
    ByteWriter t(text, 3);
    t.Text("abc", 10);
    EXPECT_EQ(t.Error(), CodecError::Full);
}

TEST(Codec, MagicIsChecked) {
    Bytes out;
    ByteWriter w(out);
    w.Magic("CVLQ");
    EXPECT_EQ(out, (Bytes{'C', 'V', 'L', 'Q'}));
    for (const Bytes& other : {Bytes{'C', 'V', 'L', 'A'}, Bytes{'c', 'v', 'l', 'q'}}) {
        ByteReader r(other);
        r.Magic("CVLQ");
        EXPECT_EQ(r.Error(), CodecError::BadValue);
    }
    // Too few bytes for the whole magic gives Truncated, not BadValue.
    ByteReader shorter(Bytes{'C', 'V'});
    shorter.Magic("CVLQ");
    EXPECT_EQ(shorter.Error(), CodecError::Truncated);
}

}  // namespace
