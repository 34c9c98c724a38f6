#pragma once

#include <cstdint>

// The one catch-up rule of every loop that runs the 10 ms ticks against the clock (the
// window's and the dedicated host's): a pass runs half of the whole ticks pending,
// rounded up, so that after a stall the backlog is caught up over a few passes while the
// window or the link is served between them. Times are milliseconds of a clock that may
// wrap around (after about 49.7 days): differences are taken as signed.
struct TickPace {
    static constexpr std::uint32_t TickLength = 10;  // milliseconds of one simulation tick

    std::uint32_t ticked = 0;  // the time up to which ticks have been run

    // Nothing pending at `now`.
    void Start(std::uint32_t now) { ticked = now; }
    // The ticks this pass runs at `now`, counted as run.
    std::uint32_t Due(std::uint32_t now);
    // Milliseconds from `now` until the next tick is due; 0 when one is due already.
    std::uint32_t UntilNext(std::uint32_t now) const;
};
