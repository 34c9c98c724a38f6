/*
 * Puts a rollback session between this machine's loop and a shared runner. The session's hooks
 * save and load the game's state, and its advance hook runs the next tick on the runner. Tick
 * calls runner.Pass, and the runner calls back into Pass here. Pass adds the local record,
 * advances the session when the time-scale credit allows, and sends input.
 */
#include "netgame/rollback_source.h"

#include <algorithm>
#include <utility>

#include "sim/sim_state.h"

RollbackSource::RollbackSource(SimState& g, Runner& r, const SessionConfig& config, Send send) : game(g), runner(r) {
    session = std::make_unique<RollbackSession>(config, Hooks(std::move(send)));
}

RollbackSource::RollbackSource(SimState& g, Runner& r, const SessionConfig& config, Send send, const LateStart& start)
    : game(g), runner(r) {
    session = std::make_unique<RollbackSession>(config, Hooks(std::move(send)), start);
}

// At least one predicted tick plus two: a predictionLimit of 8 gives 10, and a limit of 0 or less
// gives 3.
std::size_t RollbackSource::Depth(const SessionConfig& config) { return std::size_t(std::max(config.predictionLimit, 1)) + 2; }

SessionHooks RollbackSource::Hooks(Send send) {
    return SessionHooks{
        [this](std::vector<std::uint8_t>& into) { return SaveState(game, into); },
        [this](const std::vector<std::uint8_t>& from) {
            // The load hook returns nothing, so a refused state only marks the source broken for
            // Broken() to report.
            if (!LoadState(game, from.data(), from.size())) broken = true;
        },
        [this](std::span<const PlayerInput> inputs, bool rerunning) {
            // The tick being run is numbered one past the session's current tick.
            runner.Run(session->CurrentTick() + 1, inputs, rerunning);
        },
        std::move(send),
    };
}

void RollbackSource::CollectFinalTicks() { runner.Settle(*this); }

std::uint64_t RollbackSource::FinalHash(const SimState&, std::uint32_t tick) const { return session->SavedHash(tick); }

bool RollbackSource::Tick(const PlayerInput& local) { return runner.Pass(*this, local); }

// The session's hooks run the ticks on the runner Tick passes.
bool RollbackSource::Pass(Runner&, const PlayerInput& local) {
    bool ran = false;
    // A machine ahead of its peers runs fewer ticks than passes: a tick is due whenever a
    // whole one has built up at the session's pace.
    credit = std::min(credit + session->TimeScale(), 2.0);
    PlayerInput record = local;
    // Commands from records the session refused are ORed in. They stay carried until AddLocalInput
    // accepts a record, so a command pressed during a refused pass is not lost.
    record.commands |= carriedCommands;
    carriedCommands = record.commands;
    if (credit >= 1.0) {
        if (session->AddLocalInput(record)) carriedCommands = 0;
        ran = session->Advance();
        if (ran) credit -= 1.0;
    }
    session->SendInput();
    return ran;
}
