#pragma once

#include <cstdint>

#include "replay/tick_source.h"

// The records of a game played on this machine: one tick a pass, final as soon as it runs.
// This machine's one person is person 0; a game of more people gets their records from
// elsewhere, and any others stand still here.
class LocalSource final : public TickSource {
public:
    bool Pass(Runner& runner, const PlayerInput& own) override;
    std::uint32_t FinalTick() const override { return ticks; }
    std::uint64_t FinalHash(const SimState& game, std::uint32_t tick) const override;

private:
    std::uint32_t ticks = 0;
};
