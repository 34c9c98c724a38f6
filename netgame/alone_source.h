#pragma once

#include <cstdint>

#include "replay/tick_source.h"

// The records of a network game this machine plays on by itself once its host has gone:
// one tick a pass, final as soon as it runs. This machine's person flies with its own
// records; every other place says its person has left, so that pilots fly their craft; and
// the host's place (person 0) carries this machine's fire, menu and rules, so that letting
// go of fire on the standings starts the next round as the host's did.
class AloneSource final : public TickSource {
public:
    // `person` is this machine's; the game has run `tick` final ticks.
    AloneSource(int person, std::uint32_t tick) : person(person), ticks(tick) {}

    bool Pass(Runner& runner, const PlayerInput& own) override;
    std::uint32_t FinalTick() const override { return ticks; }
    std::uint64_t FinalHash(const SimState& game, std::uint32_t tick) const override;

private:
    int person;
    std::uint32_t ticks;
};
