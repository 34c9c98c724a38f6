/*
 * Computes SipHash-2-4. Each whole 8-byte little-endian word is taken in with two rounds, then a
 * final word with the length, then four more rounds give the result. RandomSipKey fills a key from
 * std::random_device.
 */
#include "master/siphash.h"

#include <bit>
#include <random>

namespace {

struct State {
    std::uint64_t v0, v1, v2, v3;

    void Round() {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }
    void Take(std::uint64_t m) {
        v3 ^= m;
        Round();
        Round();
        v0 ^= m;
    }
};

}  // namespace

std::uint64_t SipHash(const SipKey& key, std::span<const std::uint8_t> bytes) {
    // The key mixed with SipHash's four fixed initial constants.
    State s{key[0] ^ 0x736f6d6570736575ull, key[1] ^ 0x646f72616e646f6dull, key[0] ^ 0x6c7967656e657261ull,
            key[1] ^ 0x7465646279746573ull};
    const std::size_t whole = bytes.size() / 8 * 8;
    for (std::size_t i = 0; i < whole; i += 8) {
        std::uint64_t m = 0;
        for (int k = 0; k < 8; ++k) m |= std::uint64_t(bytes[i + std::size_t(k)]) << (8 * k);
        s.Take(m);
    }
    // The last word carries the length mod 256 in its top byte and the leftover bytes below it.
    // Example: a 14-byte challenge input is one whole word, then 14 << 56 combined with bytes 8 to
    // 13.
    std::uint64_t last = std::uint64_t(bytes.size()) << 56;
    for (std::size_t i = whole; i < bytes.size(); ++i) last |= std::uint64_t(bytes[i]) << (8 * (i - whole));
    s.Take(last);
    s.v2 ^= 0xff;
    for (int i = 0; i < 4; ++i) s.Round();
    return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

SipKey RandomSipKey() {
    std::random_device device;
    SipKey key{};
    // random_device yields an unsigned int, so two draws fill each 64-bit half of the key.
    for (std::uint64_t& k : key) k = std::uint64_t(device()) << 32 | device();
    return key;
}
