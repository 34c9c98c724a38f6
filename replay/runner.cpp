#include "replay/runner.h"

#include <algorithm>
#include <utility>

#include "sim/game_tick.h"
#include "sim/sim_state.h"

Runner::Runner(SimState& g, std::size_t depth, TickLog l) : game(&g), runs(std::max<std::size_t>(depth, 1)), log(std::move(l)) {}

bool Runner::Pass(TickSource& source, const PlayerInput& own) {
    const bool ran = source.Pass(*this, own);
    Settle(source);
    return ran;
}

void Runner::Settle(const TickSource& source) {
    // The source keeps every tick that is not yet final within the ring.
    for (std::uint32_t t = log.Ticks() + 1; t <= source.FinalTick(); ++t) {
        const TickRun& run = runs[t % runs.size()];
        log.Take(run.records.data(), run.ended, [this, &source, t] { return source.FinalHash(*game, t); });
    }
}

void Runner::Run(std::uint32_t tick, std::span<const PlayerInput> records, bool rerunning) {
    // The tick reads a record for every person it has, whatever the source holds.
    TickRun& run = runs[tick % runs.size()];
    run.records = {};
    std::copy_n(records.begin(), std::min<std::size_t>(records.size(), MaxPlayers), run.records.begin());
    const bool wasOver = game->gameState == GameOver;
    GameTick(*game, run.records.data(), rerunning);
    run.ended = !wasOver && game->gameState == GameOver;
}
