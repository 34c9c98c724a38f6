#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "sim/player_input.h"
#include "sim/players.h"
#include "sim/sim_state.h"
#include "replay/runner.h"
#include "replay/tick_source.h"

// The records of a script's people, one tick a pass, each final as it runs: person p's
// record of tick t (counted from 0) is script(p, t); any others stand still.
class ScriptSource final : public TickSource {
public:
    using Script = std::function<PlayerInput(int person, int tick)>;
    ScriptSource(int people, Script script) : people(people), script(std::move(script)) {}

    bool Pass(Runner& runner, const PlayerInput&) override {
        PlayerInput in[MaxPlayers] = {};
        for (int p = 0; p < people; ++p) in[p] = script(p, int(ticks));
        runner.Run(++ticks, in);
        return true;
    }
    std::uint32_t FinalTick() const override { return ticks; }
    std::uint64_t FinalHash(const SimState& game, std::uint32_t) const override { return StateHash(game); }

private:
    int people;
    Script script;
    std::uint32_t ticks = 0;
};
