#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "sim/player_input.h"

// The input records of one person by tick: those confirmed without a gap from the start
// on (tick 0, or the tick a machine that came late starts from),
// the prediction for the ticks after them (the last confirmed record repeated), and what
// each tick was last run with, so that a record that arrives late shows whether the run
// that predicted it was wrong.
class InputQueue {
public:
    // Ticks kept: enough for the deepest rollback, the oldest record a peer may still need
    // as the base of its deltas, and records that arrive ahead of this machine.
    static constexpr std::uint32_t History = 256;
    static constexpr std::uint32_t NoTick = 0xFFFFFFFF;

    // A queue that starts at `tick`: the ticks before it count as known, and `before` is
    // the record of tick - 1 (the base of the next record sent, and the prediction).
    void StartAt(std::uint32_t tick, const PlayerInput& before);

    // Ticks [0, Confirmed()) are known.
    std::uint32_t Confirmed() const { return confirmed; }
    // The confirmed record of `tick` if it is still kept.
    bool Has(std::uint32_t tick) const { return tick < confirmed && tick + History >= confirmed; }
    const PlayerInput& Record(std::uint32_t tick) const { return records[tick % History]; }

    // The confirmed record of `tick`, or else the prediction for it.
    PlayerInput At(std::uint32_t tick) const;
    void MarkRun(std::uint32_t tick, const PlayerInput& input) { ran[tick % History] = input; }

    // Adds the records of ticks first, first + 1, ... that extend the confirmed ones (those
    // already known are skipped, and none at or past `horizon` is taken). Returns the first
    // tick below `runEnd` whose record differs from what it was run with, or NoTick.
    std::uint32_t Confirm(std::uint32_t first, std::span<const PlayerInput> input, std::uint32_t runEnd,
                          std::uint32_t horizon);

private:
    std::array<PlayerInput, History> records{};
    std::array<PlayerInput, History> ran{};
    std::uint32_t confirmed = 0;
};
