/*
 * A linear congruential sequence of 15-bit values, restarted from seed 1.
 */
#include "game/random_stand_in.h"

#include <cstdint>

namespace {
std::uint32_t state = 1;
}

int Random() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7fffu);
}

void ResetRandom() { state = 1; }
