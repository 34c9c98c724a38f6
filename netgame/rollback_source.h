#pragma once

// A game behind a rollback session, as the runner's source of records: the session saves,
// loads and advances one game's state (the saves give the hashes), and this machine's loop
// hands it one local record every 10 ms. The runner runs each tick, again after a
// rollback, and hands it to the tick log (recording, round ends, hash lines) once, when it
// is final, with the records it was last run with; re-run ticks ask for no sound.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "sim/player_input.h"
#include "sim/players.h"
#include "net/rollback.h"
#include "replay/runner.h"
#include "replay/tick_source.h"

struct SimState;

class RollbackSource final : public TickSource {
public:
    using Send = std::function<void(int peer, std::span<const std::uint8_t>, bool reliable)>;

    // The game must have been started (StartSimulation) for config.people people; its
    // state now is the state before tick 0. Its ticks run on `runner`, which must remember
    // more ticks than the session may predict (Depth) and outlive the source.
    RollbackSource(SimState& game, Runner& runner, const SessionConfig&, Send send);
    // A machine that comes late: the game holds the state after start.tick ticks.
    RollbackSource(SimState& game, Runner& runner, const SessionConfig&, Send send, const LateStart& start);

    // The ticks a runner of this session must remember: more than any rollback.
    static std::size_t Depth(const SessionConfig& config);

    // One pass of the loop, every 10 ms: this machine's record enters the session (a
    // command of a record the session could not take yet goes with the next one), the
    // next tick runs unless this machine is ahead of its peers or must wait for one, and
    // the input packet goes out when due. True when a tick ran; its sounds are then in
    // the game's sound requests.
    bool Tick(const PlayerInput& local);

    // Hands the ticks that became final since Tick last did to the runner's log, as Tick
    // does after each pass.
    void CollectFinalTicks();

    // A saved state that the game refused to load: this machine's game cannot go on.
    bool Broken() const { return broken; }

    RollbackSession& Rollback() { return *session; }
    const RollbackSession& Rollback() const { return *session; }

    // The session as the runner's source: Tick's pass, its final ticks and their saved hashes.
    bool Pass(Runner& runner, const PlayerInput& own) override;
    std::uint32_t FinalTick() const override { return session->FinalTick(); }
    std::uint64_t FinalHash(const SimState& game, std::uint32_t tick) const override;

private:
    SessionHooks Hooks(Send send);

    SimState& game;
    Runner& runner;
    std::unique_ptr<RollbackSession> session;
    double credit = 0;             // ticks due by the time scale
    std::uint8_t carriedCommands = 0;
    bool broken = false;
};
