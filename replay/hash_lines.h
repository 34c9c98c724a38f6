#pragma once

#include <cstdint>
#include <cstdio>

// The lines by which two runs of one session are compared: a recording and its replay, or
// the machines of a network game. Ticks count from the session's start (tick T is the state
// after T ticks, tick 0 the state before the first), H is the state's 64-bit hash as 16
// lowercase hexadecimal digits. Each line is flushed as it is printed, since another
// program may be reading them as they come.
//   tick T: state H
//   round R over at tick T: state H     (rounds count from 1)
//   end at tick T: state H

extern std::FILE* hashLinesOut;  // standard output; a test may put another stream in place

// A tick line or a round's line, of a state every run compared agrees on.
struct HashLine {
    enum Kind { Tick, RoundOver };
    Kind kind = Tick;
    std::uint32_t round = 0;  // RoundOver: which round
    std::uint32_t tick = 0;
    std::uint64_t hash = 0;
    bool operator==(const HashLine&) const = default;
};

void PrintTickLine(std::uint32_t tick, std::uint64_t state);
void PrintRoundOverLine(std::uint32_t round, std::uint32_t tick, std::uint64_t state);
void PrintEndLine(std::uint32_t tick, std::uint64_t state);
void PrintHashLine(const HashLine& line);
