#include "netgame/sim_session.h"

#include <algorithm>
#include <utility>

#include "game/game_tick.h"
#include "game/sim_state.h"

SimSession::SimSession(SimState& g, const SessionConfig& config, int hashEvery,
                       std::function<void(int, std::span<const std::uint8_t>, bool)> send)
    : game(g), runs(std::size_t(std::max(config.predictionLimit, 1)) + 2), log(std::uint32_t(std::max(hashEvery, 0))) {
    session = std::make_unique<RollbackSession>(config, Hooks(std::move(send)));
}

SimSession::SimSession(SimState& g, const SessionConfig& config, int hashEvery,
                       std::function<void(int, std::span<const std::uint8_t>, bool)> send, const LateStart& start,
                       std::uint32_t rounds)
    : game(g),
      runs(std::size_t(std::max(config.predictionLimit, 1)) + 2),
      log(std::uint32_t(std::max(hashEvery, 0)), start.tick, rounds) {
    session = std::make_unique<RollbackSession>(config, Hooks(std::move(send)), start);
}

SessionHooks SimSession::Hooks(std::function<void(int, std::span<const std::uint8_t>, bool)> send) {
    return SessionHooks{
        [this](std::vector<std::uint8_t>& into) { return SaveState(game, into); },
        [this](const std::vector<std::uint8_t>& from) {
            if (!LoadState(game, from.data(), from.size())) broken = true;
        },
        [this](std::span<const PlayerInput> inputs, bool rerunning) { Advance(inputs, rerunning); },
        std::move(send),
    };
}

void SimSession::Advance(std::span<const PlayerInput> inputs, bool rerunning) {
    // The tick reads a record for every person it has, whatever the session holds.
    PlayerInput records[MaxPlayers] = {};
    std::copy_n(inputs.begin(), std::min<std::size_t>(inputs.size(), MaxPlayers), records);
    const bool wasOver = game.gameState == GameOver;
    const std::uint32_t tick = session->CurrentTick() + 1;
    GameTick(game, records, rerunning);
    TickRun& run = runs[tick % runs.size()];
    run.tick = tick;
    run.ended = !wasOver && game.gameState == GameOver;
    std::copy_n(records, MaxPlayers, run.records.begin());
}

void SimSession::CollectFinalTicks() {
    // The prediction limit keeps every tick that is not yet final within the ring.
    for (std::uint32_t t = log.Ticks() + 1; t <= session->FinalTick(); ++t) {
        const TickRun& run = runs[t % runs.size()];
        log.Take(run.records.data(), run.ended, [this, t] { return session->SavedHash(t); });
    }
}

bool SimSession::Tick(const PlayerInput& local) {
    bool ran = false;
    // A machine ahead of its peers runs fewer ticks than passes: a tick is due whenever a
    // whole one has built up at the session's pace.
    credit = std::min(credit + session->TimeScale(), 2.0);
    PlayerInput record = local;
    record.commands |= carriedCommands;
    carriedCommands = record.commands;
    if (credit >= 1.0) {
        if (session->AddLocalInput(record)) carriedCommands = 0;
        ran = session->Advance();
        if (ran) credit -= 1.0;
        CollectFinalTicks();
    }
    session->SendInput();
    return ran;
}

