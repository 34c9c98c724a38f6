#include "netgame/sim_session.h"

#include <algorithm>
#include <utility>

#include "game/game_tick.h"
#include "game/sim_state.h"

namespace {
SessionConfig Reporting(const SessionConfig& config, int hashEvery) {
    SessionConfig c = config;
    c.reportEvery = std::max(hashEvery, 0);
    return c;
}
}  // namespace

SimSession::SimSession(SimState& g, const SessionConfig& config, int hashEvery,
                       std::function<void(int, std::span<const std::uint8_t>, bool)> send)
    : game(g), roundEnds(std::size_t(std::max(config.predictionLimit, 1)) + 2) {
    session = std::make_unique<RollbackSession>(Reporting(config, hashEvery), Hooks(std::move(send)));
}

SimSession::SimSession(SimState& g, const SessionConfig& config, int hashEvery,
                       std::function<void(int, std::span<const std::uint8_t>, bool)> send, const LateStart& start,
                       std::uint32_t rounds)
    : game(g), roundEnds(std::size_t(std::max(config.predictionLimit, 1)) + 2), looked(start.tick), roundsOver(rounds) {
    session = std::make_unique<RollbackSession>(Reporting(config, hashEvery), Hooks(std::move(send)), start);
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
    RoundEnd& end = roundEnds[tick % roundEnds.size()];
    end = RoundEnd{tick, !wasOver && game.gameState == GameOver, 0};
    if (end.ended) end.hash = StateHash(game);
}

void SimSession::CollectRoundEnds() {
    const std::uint32_t final = session->FinalTick();
    for (std::uint32_t t = looked + 1; t <= final; ++t) {
        const RoundEnd& end = roundEnds[t % roundEnds.size()];
        if (end.tick == t && end.ended) roundLines.push_back(HashLine{HashLine::RoundOver, ++roundsOver, t, end.hash});
    }
    looked = std::max(looked, final);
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
        CollectRoundEnds();
    }
    session->SendInput();
    return ran;
}

std::vector<HashLine> SimSession::TakeHashLines() {
    std::vector<HashLine> lines = std::exchange(roundLines, {});
    for (const TickHash& h : session->TakeReportedHashes()) lines.push_back(HashLine{HashLine::Tick, 0, h.tick, h.hash});
    // In tick order; a round's end after the periodic line of the same tick.
    std::stable_sort(lines.begin(), lines.end(), [](const HashLine& a, const HashLine& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.kind < b.kind;
    });
    return lines;
}
