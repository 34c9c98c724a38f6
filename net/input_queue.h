#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/player_input.h"

// The input records of one person by tick: those confirmed without a gap from tick 0 on,
// the prediction for the ticks after them (the last confirmed record repeated), and what
// each tick was last run with, so that a record that arrives late shows whether the run
// that predicted it was wrong.
class InputQueue {
public:
    // Ticks kept: enough for the deepest rollback, the oldest record a peer may still need
    // as the base of its deltas, and records that arrive ahead of this machine.
    static constexpr std::uint32_t History = 256;
    static constexpr std::uint32_t NoTick = 0xFFFFFFFF;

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
