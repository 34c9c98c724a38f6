#pragma once

#include <cstdint>

// A line for comparing machines, of a state every machine agrees on: "tick T: state H"
// every so many ticks, and "round R over at tick T: state H" at each round's end (R
// counting from 1). "tick T" is the state after T ticks. Whoever prints them formats them.
struct HashLine {
    enum Kind { Tick, RoundOver };
    Kind kind = Tick;
    std::uint32_t round = 0;  // RoundOver: which round
    std::uint32_t tick = 0;
    std::uint64_t hash = 0;
};
