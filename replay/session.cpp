#include "replay/session.h"

#include "game/game_tick.h"
#include "game/round.h"
#include "game/sim_state.h"
#include "replay/hash_lines.h"
#include "replay/tick_log.h"

namespace {
struct Session {
    SimState* game = nullptr;
    std::uint32_t hashEvery = 0;
    TickLog log;
    bool running = false;
};
Session session;
}  // namespace

bool BeginSession(SimState& game, const Level& level, const SessionStart& start, std::string& error) {
    SimStart sim;
    sim.rules = RulesFromByte(start.header.rules);
    sim.players = start.header.players;
    sim.nextRoundDelay = std::int32_t(start.header.nextRoundDelay);
    StartSimulation(game, level, sim);
    session = Session{&game, start.hashEvery, TickLog(start.hashEvery), true};
    if (!start.recordTo.empty() && !session.log.Record(start.recordTo, start.header)) {
        error = session.log.Error();
        return false;
    }
    if (session.hashEvery) PrintTickLine(0, StateHash(game));
    return true;
}

bool SessionTick(const PlayerInput* inputs) {
    SimState& game = *session.game;
    const bool roundOn = game.gameState != GameOver;
    GameTick(game, inputs);
    const bool recorded =
        session.log.Take(inputs, roundOn && game.gameState == GameOver, [&game] { return StateHash(game); });
    // A session ended (for a network game) prints nothing of the ticks run after it.
    for (const HashLine& line : session.log.TakeLines())
        if (session.running) PrintHashLine(line);
    return recorded;
}

bool EndSession() {
    if (!session.running) return !session.log.Failed();
    session.running = false;
    if (session.hashEvery) PrintEndLine(session.log.Ticks(), StateHash(*session.game));
    return session.log.Finish();
}

std::uint32_t SessionTicks() { return session.log.Ticks(); }

const std::string& SessionError() { return session.log.Error(); }
