/*
 * Drives one game through a rollback session, like RollbackSource, but owns its runner and its
 * TickLog. The session's hooks save and load the game and run each tick on that runner. Tick calls
 * runner.Pass, which calls back into Pass here. Pass merges carried commands, adds the local
 * record, advances under a time-scale credit and sends input. CollectFinalTicks hands settled
 * ticks to the log.
 */
#include "netgame/sim_session.h"

#include <algorithm>
#include <utility>

#include "sim/game_tick.h"
#include "sim/sim_state.h"

SimSession::SimSession(SimState& g, const SessionConfig& config, int hashEvery,
                       std::function<void(int, std::span<const std::uint8_t>, bool)> send)
    : game(g), runner(g, std::size_t(std::max(config.predictionLimit, 1)) + 2, TickLog(std::uint32_t(std::max(hashEvery, 0)))) {
    session = std::make_unique<RollbackSession>(config, Hooks(std::move(send)));
}

SimSession::SimSession(SimState& g, const SessionConfig& config, int hashEvery,
                       std::function<void(int, std::span<const std::uint8_t>, bool)> send, const LateStart& start,
                       std::uint32_t rounds)
    : game(g),
      runner(g, std::size_t(std::max(config.predictionLimit, 1)) + 2,
             TickLog(std::uint32_t(std::max(hashEvery, 0)), start.tick, rounds)) {
    session = std::make_unique<RollbackSession>(config, Hooks(std::move(send)), start);
}

SessionHooks SimSession::Hooks(std::function<void(int, std::span<const std::uint8_t>, bool)> send) {
    return SessionHooks{
        [this](std::vector<std::uint8_t>& into) { return SaveState(game, into); },
        [this](const std::vector<std::uint8_t>& from) {
            if (!LoadState(game, from.data(), from.size())) broken = true;
        },
        [this](std::span<const PlayerInput> inputs, bool rerunning) {
            // The runner is told the tick one past the session's current one.
            runner.Run(session->CurrentTick() + 1, inputs, rerunning);
        },
        std::move(send),
    };
}

void SimSession::CollectFinalTicks() { runner.Settle(*this); }

std::uint64_t SimSession::FinalHash(const SimState&, std::uint32_t tick) const { return session->SavedHash(tick); }

bool SimSession::Tick(const PlayerInput& local) { return runner.Pass(*this, local); }

// The session's hooks run the ticks on this session's own runner, the one Tick passes.
bool SimSession::Pass(Runner&, const PlayerInput& local) {
    bool ran = false;
    // A machine ahead of its peers runs fewer ticks than passes: a tick is due whenever a
    // whole one has built up at the session's pace.
    credit = std::min(credit + session->TimeScale(), 2.0);
    PlayerInput record = local;
    record.commands |= carriedCommands;
    carriedCommands = record.commands;
    if (credit >= 1.0) {
        // Carried commands are dropped only once the session takes a record holding them.
        if (session->AddLocalInput(record)) carriedCommands = 0;
        ran = session->Advance();
        if (ran) credit -= 1.0;
    }
    // Input goes out on every pass, whether or not a tick ran.
    session->SendInput();
    return ran;
}

