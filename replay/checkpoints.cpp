/*
 * Keeps replay states at a widening spacing within a byte budget. Keep appends one state and,
 * while the total is over budget with more than two kept, Thin keeps every other state and doubles
 * the spacing that Due then uses. Clear restores the first spacing, and AtOrBefore finds the state
 * that going back starts from.
 */
#include "replay/checkpoints.h"

#include <algorithm>

#include "sim/sim_state.h"

// A spacing of 0 becomes 1: with 0, Due would ask for every tick and doubling would never widen
// it.
Checkpoints::Checkpoints(std::uint32_t s, std::size_t b)
    : firstSpacing(std::max<std::uint32_t>(s, 1)), spacing(firstSpacing), budget(b) {}

void Checkpoints::Clear() {
    points.clear();
    bytes = 0;
    spacing = firstSpacing;
}

bool Checkpoints::Due(std::uint32_t tick) const {
    // After a thin, the next state is due a doubled spacing past the last one kept: states at 0,
    // 500, 1000 and 1500 become 0 and 1000 with spacing 1000, so the next is due at 2000.
    return points.empty() ? tick == 0 : tick >= points.back().tick + spacing;
}

void Checkpoints::Keep(const SimState& game, std::uint32_t tick, std::uint32_t rounds,
                       const ReplayReader::Mark& mark) {
    Point point;
    point.tick = tick;
    point.rounds = rounds;
    point.mark = mark;
    SaveState(game, point.state);
    // Capacity, not size, is what gets counted, so any spare capacity is released first.
    point.state.shrink_to_fit();
    bytes += point.state.capacity();
    points.push_back(std::move(point));
    while (bytes > budget && points.size() > 2) Thin();
}

// Drops every other state after the first, and doubles the spacing for those to come.
void Checkpoints::Thin() {
    std::vector<Point> kept;
    kept.reserve(points.size() / 2 + 1);
    bytes = 0;
    for (std::size_t i = 0; i < points.size(); i += 2) {
        bytes += points[i].state.capacity();
        kept.push_back(std::move(points[i]));
    }
    points = std::move(kept);
    spacing *= 2;
}

const Checkpoints::Point* Checkpoints::AtOrBefore(std::uint32_t tick) const {
    // upper_bound finds the first state later than tick, and the one before it is the answer; the
    // result is null when no state is kept or every state is later.
    const auto after = std::upper_bound(points.begin(), points.end(), tick,
                                        [](std::uint32_t t, const Point& p) { return t < p.tick; });
    return after == points.begin() ? nullptr : &*(after - 1);
}
