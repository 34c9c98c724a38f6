#pragma once

#include <cstdint>

// The game's random numbers: 0 to RandomMax, the same sequence from the same start on
// every machine, independent of the C library. Each game has its own sequence, held in its
// state and saved with it.
inline constexpr int RandomMax = 32767;

struct SimRandom {
    std::uint32_t state = 1;  // the sequence's fixed start

    int Next() {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};
