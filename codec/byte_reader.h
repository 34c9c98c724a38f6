#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codec/codec_error.h"
#include "codec/text.h"
#include "codec/varint.h"

// Reads values from bytes that nobody vouches for: every size and count is checked
// against its bound before it is used, and nothing is read past the end. It takes the
// same calls as ByteWriter, with every value by reference, so that one description of a
// message serves both.
//
// The first failure sticks: every later call reads a zero value, an empty text or an
// empty vector, and a count that is out of bounds reads as zero, so that a description
// can go on to its end without using what failed. The caller checks Ok() once at the end.
class ByteReader {
public:
    static constexpr bool Reading = true;

    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    void U8(std::uint8_t& v) {
        const std::uint8_t* p = Take(1);
        v = p ? *p : 0;
    }
    void U16(std::uint16_t& v) { v = std::uint16_t(Fixed(2)); }
    void U32(std::uint32_t& v) { v = std::uint32_t(Fixed(4)); }
    void U64(std::uint64_t& v) { v = Fixed(8); }
    void I8(std::int8_t& v) { v = std::int8_t(Fixed(1)); }
    void I16(std::int16_t& v) { v = std::int16_t(Fixed(2)); }
    void I32(std::int32_t& v) { v = std::int32_t(Fixed(4)); }
    // An enumeration's value, one byte, at most `most`; above it fails with BadValue and
    // reads as the value 0.
    template <class E>
    void Enum(E& e, E most) {
        std::uint8_t v;
        U8(v);
        if (v > std::uint8_t(most)) {
            Fail(CodecError::BadValue);
            v = 0;
        }
        e = E(v);
    }

    // A variable-length integer of at most `most`, in no more bytes than `most` takes;
    // anything else fails with BadValue.
    void Var(std::uint32_t& v, std::uint32_t most = std::numeric_limits<std::uint32_t>::max()) {
        v = 0;
        std::uint64_t value = 0;
        for (int i = 0;; ++i) {
            if (i == VarBytes(most)) return Fail(CodecError::BadValue);
            const std::uint8_t* p = Take(1);
            if (!p) return;
            value |= std::uint64_t(*p & 0x7F) << (7 * i);
            if (!(*p & 0x80)) break;
        }
        if (value > most) return Fail(CodecError::BadValue);
        v = std::uint32_t(value);
    }
    // A zigzag-coded variable-length integer of a signed type, from `least` to `most`
    // (least <= 0 <= most; by default the type's whole range), in no more bytes than the
    // larger of the two takes; anything else fails with BadValue and reads as 0.
    template <class T>
    void ZigZag(T& v, T least = std::numeric_limits<T>::min(), T most = std::numeric_limits<T>::max()) {
        std::uint32_t z;
        Var(z, ZigZagMost(least, most));
        const std::int32_t value = UnZigZag(z);
        if (value < least || value > most) {
            Fail(CodecError::BadValue);
            v = 0;
            return;
        }
        v = T(value);
    }

    // A one-byte count from `least` to `most`; out of bounds it fails with BadCount and
    // reads as zero.
    void Count(std::uint8_t& n, std::size_t least, std::size_t most) {
        U8(n);
        if (n < least || n > most) {
            Fail(CodecError::BadCount);
            n = 0;
        }
    }
    // The number of items, as Count: the vector takes that many (default) items, which
    // the caller then reads.
    template <class T>
    void Items(std::vector<T>& items, std::size_t least, std::size_t most) {
        std::uint8_t n;
        Count(n, least, most);
        items.assign(Ok() ? n : 0, T{});
    }

    // A one-byte length and that many printable characters, at most `most`.
    void Text(std::string& text, std::size_t most) {
        text.clear();
        std::uint8_t n;
        U8(n);
        if (n > most) return Fail(CodecError::BadCount);
        const std::uint8_t* p = Take(n);
        if (!p) return;
        if (!std::all_of(p, p + n, [](std::uint8_t c) { return IsPrintable(char(c)); }))
            return Fail(CodecError::BadValue);
        text.assign(reinterpret_cast<const char*>(p), n);
    }
    // A variable-length size and that many bytes, at most `most`.
    void Bytes(std::vector<std::uint8_t>& bytes, std::size_t most) {
        bytes.clear();
        std::uint32_t n;
        Var(n);
        if (n > most) return Fail(CodecError::BadCount);
        const std::uint8_t* p = Take(n);
        if (p) bytes.assign(p, p + n);
    }
    // Bytes that mark a kind of file or message: anything else fails with BadValue.
    void Magic(std::string_view magic) {
        const std::uint8_t* p = Take(magic.size());
        if (p && !std::equal(magic.begin(), magic.end(), p)) Fail(CodecError::BadValue);
    }
    // The version of a layout: any other fails with OtherVersion, and nothing after it can
    // be read as this layout.
    template <class T>
    void Version(T version) {
        const T found = T(Fixed(sizeof(T)));
        Check(!Ok() || found == version, CodecError::OtherVersion);
    }

    // Fails with `error` unless `ok`: a rule between fields, checked both ways.
    void Check(bool ok, CodecError error = CodecError::BadValue) {
        if (!ok) Fail(error);
    }
    void Fail(CodecError error) {
        if (error_ == CodecError::None) error_ = error;
    }
    // `n` bytes as they are, into `out` (zeros once anything failed).
    void Raw(std::uint8_t* out, std::size_t n) {
        const std::uint8_t* p = Take(n);
        if (p) std::copy(p, p + n, out);
        else std::fill(out, out + n, std::uint8_t(0));
    }
    // Passes over `n` bytes.
    void Skip(std::size_t n) { Take(n); }
    // Fails with TrailingBytes unless every byte has been read: for a whole message.
    void Finish() { Check(at_ == bytes_.size(), CodecError::TrailingBytes); }

    bool Ok() const { return error_ == CodecError::None; }
    CodecError Error() const { return error_; }
    // Bytes read so far.
    std::size_t Offset() const { return at_; }

private:
    // The next n bytes, or null (failing with Truncated where they run past the end).
    const std::uint8_t* Take(std::size_t n) {
        if (error_ != CodecError::None) return nullptr;
        if (n > bytes_.size() - at_) {
            Fail(CodecError::Truncated);
            return nullptr;
        }
        const std::uint8_t* p = bytes_.data() + at_;
        at_ += n;
        return p;
    }
    std::uint64_t Fixed(int n) {
        const std::uint8_t* p = Take(std::size_t(n));
        std::uint64_t v = 0;
        for (int i = 0; p && i < n; ++i) v |= std::uint64_t(p[i]) << (8 * i);
        return v;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    CodecError error_ = CodecError::None;
};
