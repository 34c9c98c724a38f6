/*
 * Formats the three kinds of hash line into fixed buffers and writes each one to hashLinesOut,
 * flushing it at once. PrintHashLine picks the round form or the tick form by the line's kind.
 */
#include "replay/hash_lines.h"

#include <cinttypes>

std::FILE* hashLinesOut = stdout;

namespace {
void Print(const char* line) {
    std::fputs(line, hashLinesOut);
    std::fflush(hashLinesOut);
}
}  // namespace

void PrintTickLine(std::uint32_t tick, std::uint64_t state) {
    char line[64];
    std::snprintf(line, sizeof line, "tick %" PRIu32 ": state %016" PRIx64 "\n", tick, state);
    Print(line);
}

void PrintRoundOverLine(std::uint32_t round, std::uint32_t tick, std::uint64_t state) {
    char line[80];
    // Eighty bytes hold the longest round line, with both numbers at ten digits: 65 characters
    // plus the terminator.
    std::snprintf(line, sizeof line, "round %" PRIu32 " over at tick %" PRIu32 ": state %016" PRIx64 "\n", round, tick,
                  state);
    Print(line);
}

void PrintEndLine(std::uint32_t tick, std::uint64_t state) {
    char line[64];
    std::snprintf(line, sizeof line, "end at tick %" PRIu32 ": state %016" PRIx64 "\n", tick, state);
    Print(line);
}

void PrintHashLine(const HashLine& line) {
    if (line.kind == HashLine::RoundOver)
        PrintRoundOverLine(line.round, line.tick, line.hash);
    else
        PrintTickLine(line.tick, line.hash);
}
