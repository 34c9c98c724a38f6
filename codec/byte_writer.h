#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "codec/codec_error.h"
#include "codec/text.h"
#include "codec/varint.h"

// Writes values as bytes, appended to a vector. It takes the same calls as ByteReader, so
// that one description of a message, a template over the two, both writes and reads it:
// every bound a reader checks, the writer checks too, and bytes the writer makes are
// bytes the reader takes. Integers are little-endian.
//
// The first failure sticks: later calls write nothing. The caller checks Ok() once at the
// end and throws the bytes away when it is false.
class ByteWriter {
public:
    static constexpr bool Reading = false;

    // `out` may hold bytes already; writing it past `capacity` bytes fails with Full.
    explicit ByteWriter(std::vector<std::uint8_t>& out,
                        std::size_t capacity = std::numeric_limits<std::size_t>::max())
        : out_(out), capacity_(capacity) {}

    void U8(std::uint8_t v) {
        if (Room(1)) out_.push_back(v);
    }
    void U16(std::uint16_t v) { Fixed(v, 2); }
    void U32(std::uint32_t v) { Fixed(v, 4); }
    void U64(std::uint64_t v) { Fixed(v, 8); }
    void I8(std::int8_t v) { U8(std::uint8_t(v)); }
    void I16(std::int16_t v) { U16(std::uint16_t(v)); }
    void I32(std::int32_t v) { U32(std::uint32_t(v)); }
    // An enumeration's value, one byte, at most `most`.
    template <class E>
    void Enum(E e, E most) {
        if (e > most) return Fail(CodecError::BadValue);
        U8(std::uint8_t(e));
    }

    // A variable-length integer of at most `most`; above it fails with BadValue.
    void Var(std::uint32_t v, std::uint32_t most = std::numeric_limits<std::uint32_t>::max()) {
        if (v > most) return Fail(CodecError::BadValue);
        for (; v >= 0x80; v >>= 7) U8(std::uint8_t(v | 0x80));
        U8(std::uint8_t(v));
    }
    // A zigzag-coded variable-length integer of a signed type, from `least` to `most`
    // (least <= 0 <= most; by default the type's whole range).
    template <class T>
    void ZigZag(T v, T least = std::numeric_limits<T>::min(), T most = std::numeric_limits<T>::max()) {
        if (v < least || v > most) return Fail(CodecError::BadValue);
        Var(::ZigZag(v), ZigZagMost(least, most));
    }

    // A one-byte count from `least` to `most` (at most 255), kept in a field of its own.
    void Count(std::uint8_t n, std::size_t least, std::size_t most) {
        if (n < least || n > most) return Fail(CodecError::BadCount);
        U8(n);
    }
    // The number of items, as Count; the caller then writes each item.
    template <class T>
    void Items(const std::vector<T>& items, std::size_t least, std::size_t most) {
        if (items.size() < least || items.size() > most) return Fail(CodecError::BadCount);
        U8(std::uint8_t(items.size()));
    }

    // A one-byte length and the characters: at most `most` (255 at the most), printable.
    void Text(const std::string& text, std::size_t most) {
        if (text.size() > most || text.size() > 0xFF) return Fail(CodecError::BadCount);
        for (const char c : text)
            if (!IsPrintable(c)) return Fail(CodecError::BadValue);
        U8(std::uint8_t(text.size()));
        Raw(text.data(), text.size());
    }
    // A variable-length size and the bytes: at most `most`.
    void Bytes(const std::vector<std::uint8_t>& bytes, std::size_t most) {
        if (bytes.size() > most) return Fail(CodecError::BadCount);
        Var(std::uint32_t(bytes.size()));
        Raw(bytes.data(), bytes.size());
    }
    // Bytes that mark a kind of file or message, written as they are.
    void Magic(std::string_view magic) { Raw(magic.data(), magic.size()); }
    // The version of a layout (one, two, four or eight bytes, as its type).
    template <class T>
    void Version(T version) {
        Fixed(version, sizeof(T));
    }

    // Fails with `error` unless `ok`: a rule between fields, checked both ways.
    void Check(bool ok, CodecError error = CodecError::BadValue) {
        if (!ok) Fail(error);
    }
    void Fail(CodecError error) {
        if (error_ == CodecError::None) error_ = error;
    }

    bool Ok() const { return error_ == CodecError::None; }
    CodecError Error() const { return error_; }

private:
    bool Room(std::size_t n) {
        if (error_ != CodecError::None) return false;
        if (out_.size() + n > capacity_) {
            Fail(CodecError::Full);
            return false;
        }
        return true;
    }
    void Fixed(std::uint64_t v, int bytes) {
        if (!Room(std::size_t(bytes))) return;
        for (int i = 0; i < bytes; ++i) out_.push_back(std::uint8_t(v >> (8 * i)));
    }
    void Raw(const void* bytes, std::size_t n) {
        if (!Room(n) || n == 0) return;
        const std::size_t at = out_.size();
        out_.resize(at + n);
        std::memcpy(out_.data() + at, bytes, n);
    }

    std::vector<std::uint8_t>& out_;
    std::size_t capacity_;
    CodecError error_ = CodecError::None;
};
