#pragma once

#include <bit>
#include <cstdint>

// Variable-length integers: 7 bits a byte, low bits first, the top bit set on every byte
// but the last. Signed values are zigzag coded first, so that small values either way
// take one byte: 0, -1, 1, -2 ... become 0, 1, 2, 3 ...

// The most bytes a value up to `most` takes.
constexpr int VarBytes(std::uint32_t most) { return most == 0 ? 1 : (std::bit_width(most) + 6) / 7; }

constexpr std::uint32_t ZigZag(std::int32_t v) {
    return (std::uint32_t(v) << 1) ^ std::uint32_t(v < 0 ? -1 : 0);
}

constexpr std::int32_t UnZigZag(std::uint32_t z) { return std::int32_t((z >> 1) ^ (0u - (z & 1))); }

// The largest zigzag code of a value from `least` to `most`.
constexpr std::uint32_t ZigZagMost(std::int32_t least, std::int32_t most) {
    return ZigZag(least) > ZigZag(most) ? ZigZag(least) : ZigZag(most);
}
