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

class SimSession final : public TickSource {
public:
    // The game must have been started (StartSimulation) for config.people people; its
    // state now is the state before tick 0. `hashEvery` > 0 asks for a "tick T" line every
    // that many final ticks. The game must outlive the session.
    SimSession(SimState& game, const SessionConfig&, int hashEvery,
               std::function<void(int peer, std::span<const std::uint8_t>, bool reliable)> send);
    // A machine that comes late: the game holds the state after start.tick ticks, in which
    // `roundsOver` rounds have ended.
    SimSession(SimState& game, const SessionConfig&, int hashEvery,
               std::function<void(int peer, std::span<const std::uint8_t>, bool reliable)> send,
               const LateStart& start, std::uint32_t roundsOver);

    // One pass of the loop, every 10 ms: this machine's record enters the session (a
    // command of a record the session could not take yet goes with the next one), the
    // next tick runs unless this machine is ahead of its peers or must wait for one, and
    // the input packet goes out when due. True when a tick ran; its sounds are then in
    // the game's sound requests.
    bool Tick(const PlayerInput& local);

    // Hands the ticks that became final since Tick last did to the log, as Tick does after
    // each pass.
    void CollectFinalTicks();

    // The final ticks: their recording (every person's records, all confirmed), round ends
    // and hash lines.
    TickLog& Log() { return runner.Log(); }
    const TickLog& Log() const { return runner.Log(); }

    // A saved state that the game refused to load: this machine's game cannot go on.
    bool Broken() const { return broken; }

    RollbackSession& Session() { return *session; }
    const RollbackSession& Session() const { return *session; }

    // The session as the runner's source: Tick's pass, its final ticks and their saved hashes.
    bool Pass(Runner& runner, const PlayerInput& own) override;
    std::uint32_t FinalTick() const override { return session->FinalTick(); }
    std::uint64_t FinalHash(const SimState& game, std::uint32_t tick) const override;

private:
    SessionHooks Hooks(std::function<void(int, std::span<const std::uint8_t>, bool)> send);

    SimState& game;
    // Remembers the ticks run deeper than any rollback, so that a tick run again is
    // recorded with the records it last ran with.
    Runner runner;
    std::unique_ptr<RollbackSession> session;
    double credit = 0;             // ticks due by the time scale
    std::uint8_t carriedCommands = 0;
    bool broken = false;
};
