/*
 * Holds one person's records in two rings of History slots indexed by tick % History: records
 * keeps confirmed input, and ran keeps what each tick was simulated with, which Confirm compares
 * against to find the first misprediction.
 */
#include "net/input_queue.h"

void InputQueue::StartAt(std::uint32_t tick, const PlayerInput& before) {
    confirmed = tick;
    if (tick > 0) records[(tick - 1) % History] = before;
}

PlayerInput InputQueue::At(std::uint32_t tick) const {
    if (tick < confirmed) return records[tick % History];
    return confirmed == 0 ? PlayerInput{} : records[(confirmed - 1) % History];
}

std::uint32_t InputQueue::Confirm(std::uint32_t first, std::span<const PlayerInput> input, std::uint32_t runEnd,
                                  std::uint32_t horizon) {
    std::uint32_t incorrect = NoTick;
    for (std::size_t i = 0; i < input.size(); ++i) {
        const std::uint32_t tick = first + std::uint32_t(i);
        if (tick < confirmed) continue;
        // Stops at a gap: with confirmed at 10, a batch starting at tick 12 adds nothing, because
        // the confirmed records must run on without holes.
        if (tick > confirmed || tick >= horizon) break;
        records[tick % History] = input[i];
        if (tick < runEnd && incorrect == NoTick && !(ran[tick % History] == input[i])) incorrect = tick;
        ++confirmed;
    }
    return incorrect;
}
