#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "replay/replay_reader.h"

struct SimState;

// States of a replay kept as it plays, so that it can go back without playing again from
// its start: one every Spacing() ticks, each taken where a block of the file starts (the
// file can be read on from there) with the ticks' round count and the file's mark. Their
// memory is bounded: when the states would take more than the budget, every other one is
// dropped and the spacing doubles, so a replay of any length keeps states over its whole
// length, the farther apart the longer it is. The first, the replay's start, always stays.
class Checkpoints {
public:
    struct Point {
        std::uint32_t tick = 0;    // the state after this many ticks
        std::uint32_t rounds = 0;  // rounds ended by then
        ReplayReader::Mark mark;   // where the file reads on from
        std::vector<std::uint8_t> state;  // SaveState's buffer
    };

    // A state every five seconds of play; 64 MiB hold a 20-minute replay at the game's
    // largest load (about 92 KB a state) without thinning.
    static constexpr std::uint32_t DefaultSpacing = 500;
    static constexpr std::size_t DefaultBudget = std::size_t(64) << 20;

    explicit Checkpoints(std::uint32_t spacing = DefaultSpacing, std::size_t budget = DefaultBudget);

    // Drops every state kept, for a replay played from its start.
    void Clear();
    // Whether a state after `tick` ticks is wanted: the first, or Spacing() past the last.
    bool Due(std::uint32_t tick) const;
    // Keeps the game's state after `tick` ticks, which Due asked for.
    void Keep(const SimState& game, std::uint32_t tick, std::uint32_t rounds, const ReplayReader::Mark& mark);
    // The latest state kept at or before `tick`; null when none is.
    const Point* AtOrBefore(std::uint32_t tick) const;

    std::uint32_t Spacing() const { return spacing; }
    std::size_t Count() const { return points.size(); }
    std::size_t Bytes() const { return bytes; }  // the states' memory

private:
    void Thin();

    std::uint32_t firstSpacing;
    std::uint32_t spacing;
    std::size_t budget;
    std::vector<Point> points;  // by tick
    std::size_t bytes = 0;
};
