/*
 * A linear congruential generator over one 32-bit state; each call returns bits 16 to 30.
 */
#include "platform/random.h"

#include <cstdint>

namespace {
std::uint32_t state = 1;
}

int Random() {
    state = state * 1103515245u + 12345u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

void ResetRandom() {
    state = 1;
}

unsigned int RandomState() { return state; }

void SetRandomState(unsigned int s) { state = s; }
