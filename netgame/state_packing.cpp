/*
 * Compresses states with zlib at its fastest level. It inflates them into a buffer of exactly the
 * announced size.
 */
#include "netgame/state_packing.h"

#include <zlib.h>

std::vector<std::uint8_t> PackState(std::span<const std::uint8_t> state) {
    // compressBound is the most zlib can produce; the vector is shrunk to the real size
    // afterwards.
    uLongf size = compressBound(uLong(state.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, state.data(), uLong(state.size()), Z_BEST_SPEED) != Z_OK) return {};
    packed.resize(size);
    return packed;
}

bool UnpackState(std::span<const std::uint8_t> packed, std::uint32_t size, std::vector<std::uint8_t>& out) {
    out.resize(size);
    uLongf got = size;
    uLong used = uLong(packed.size());
    // Rejects output shorter than `size` and packed bytes that continue past the compressed
    // stream.
    if (uncompress2(out.data(), &got, packed.data(), &used) != Z_OK || got != size || used != packed.size()) {
        out.clear();
        return false;
    }
    return true;
}
