#pragma once

#include <cstdint>

struct PlayerInput;
struct SimState;
class Runner;

// Where each tick's records come from: this machine's devices (LocalSource), a replay file
// (Playback) or the rollback session of a network game (RollbackSource). A pass hands the
// runner the records of every tick it runs; a rollback runs some of them again.
class TickSource {
public:
    virtual ~TickSource() = default;

    // One pass of the loop, with `own`, the record this machine's devices gave (a replay
    // has no use for it): runs the ticks it has records for through Runner::Run. True when
    // a tick beyond those run before ran.
    virtual bool Pass(Runner& runner, const PlayerInput& own) = 0;
    // The last tick no record can change any more: the ticks up to it are final.
    virtual std::uint32_t FinalTick() const = 0;
    // The hash of the state after final tick `tick`, which `game` holds now or held then.
    virtual std::uint64_t FinalHash(const SimState& game, std::uint32_t tick) const = 0;
};
