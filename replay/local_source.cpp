#include "replay/local_source.h"

#include "sim/players.h"
#include "sim/sim_state.h"
#include "replay/runner.h"

bool LocalSource::Pass(Runner& runner, const PlayerInput& own) {
    PlayerInput records[MaxPlayers] = {};
    records[0] = own;
    // Every tick is final as it runs: the next follows the last the log took.
    ticks = runner.Log().Ticks() + 1;
    runner.Run(ticks, records);
    return true;
}

std::uint64_t LocalSource::FinalHash(const SimState& game, std::uint32_t) const { return StateHash(game); }
