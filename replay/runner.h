#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sim/player_input.h"
#include "sim/players.h"
#include "replay/tick_log.h"
#include "replay/tick_source.h"

struct SimState;

// Runs a game tick by tick for every way of running: each pass a source hands it the
// records of the ticks to run (Run), and once a tick is final the runner hands it to its
// log, with the records it last ran with and whether it ended a round: the recording, the
// round ends and the hash lines come from there, once per tick, whatever ran it again.
class Runner {
public:
    // Runs `game`, remembering the last `depth` ticks run (1 where every tick is final as
    // soon as it runs; deeper than any rollback otherwise). `log` starts where the game
    // stands.
    Runner(SimState& game, std::size_t depth, TickLog log);

    // One pass of `source` (TickSource::Pass), then its ticks that became final to the
    // log. True when a tick beyond those run before ran.
    bool Pass(TickSource& source, const PlayerInput& own);
    // Hands the ticks that became final since the last call to the log, as Pass does.
    void Settle(const TickSource& source);

    // Runs tick `tick` (the state after it is that of `tick` ticks) with one record per
    // person; a tick run again (`rerunning`) asks for no sound.
    void Run(std::uint32_t tick, std::span<const PlayerInput> records, bool rerunning = false);

    SimState& Game() const { return *game; }
    TickLog& Log() { return log; }
    const TickLog& Log() const { return log; }

private:
    struct TickRun {
        bool ended = false;  // it ended a round
        std::array<PlayerInput, MaxPlayers> records{};
    };

    SimState* game;
    std::vector<TickRun> runs;  // by tick, in a ring
    TickLog log;
};
