/*
 * Keeps the one running session in file-level state. BeginSession starts the simulation, resets
 * that state and may open a ReplayWriter. Each SessionTick runs a game tick, counts it, appends
 * its records and prints the round-over and tick hash lines that are due. EndSession prints the
 * end line and finishes the file. A failed recording drops the writer and keeps its message, and
 * play goes on unrecorded.
 */
#include "replay/session.h"

#include <memory>

#include "game/game_tick.h"
#include "game/round.h"
#include "game/sim_state.h"
#include "replay/hash_lines.h"
#include "replay/replay_writer.h"

namespace {
struct Session {
    SimState* game = nullptr;
    std::uint32_t hashEvery = 0;
    std::uint32_t ticks = 0;
    std::uint32_t roundsOver = 0;
    bool running = false;
    bool recordingFailed = false;
    std::string error;
};
Session session;
std::unique_ptr<ReplayWriter> writer;

// Dropping the writer here means no later tick tries to write to a file that already failed.
void RecordingFailed() {
    session.error = writer->Message();
    session.recordingFailed = true;
    writer.reset();
}
}  // namespace

bool BeginSession(SimState& game, const Level& level, const SessionStart& start, std::string& error) {
    SimStart sim;
    sim.rules = RulesFromByte(start.header.rules);
    sim.players = start.header.people;
    StartSimulation(game, level, sim);
    // Reset only after StartSimulation, so the counters start from the fresh game.
    session = Session{};
    session.game = &game;
    session.hashEvery = start.hashEvery;
    session.running = true;
    // A writer left from an earlier session is closed without its end block.
    writer.reset();
    if (!start.recordTo.empty()) {
        writer = std::make_unique<ReplayWriter>();
        if (!writer->Create(start.recordTo.c_str(), start.header)) {
            error = writer->Message();
            writer.reset();
            return false;
        }
    }
    if (session.hashEvery) PrintTickLine(0, StateHash(game));
    return true;
}

bool SessionTick(const PlayerInput* inputs) {
    SimState& game = *session.game;
    // Taken before the tick, so that only the tick that ends a round counts as its end.
    const bool roundOn = game.gameState != GameOver;
    GameTick(game, inputs);
    const std::uint32_t tick = ++session.ticks;
    bool recorded = true;
    if (writer && !writer->Append(inputs)) {
        RecordingFailed();
        recorded = false;
    }
    // A session ended (for a network game) prints nothing of the ticks run after it.
    if (session.running && session.hashEvery) {
        const bool roundOver = roundOn && game.gameState == GameOver;
        // With hashEvery 60, ticks 60, 120 and so on are due.
        const bool due = tick % session.hashEvery == 0;
        if (roundOver || due) {
            const std::uint64_t hash = StateHash(game);
            // When both are due, one hash serves both lines, and the round's line comes first.
            if (roundOver) PrintRoundOverLine(++session.roundsOver, tick, hash);
            if (due) PrintTickLine(tick, hash);
        }
    }
    return recorded;
}

bool EndSession() {
    // A second call prints nothing more and repeats the result of the first.
    if (!session.running) return !session.recordingFailed;
    session.running = false;
    if (session.hashEvery) PrintEndLine(session.ticks, StateHash(*session.game));
    if (writer) {
        if (!writer->Finish()) RecordingFailed();
        writer.reset();
    }
    return !session.recordingFailed;
}

std::uint32_t SessionTicks() { return session.ticks; }

const std::string& SessionError() { return session.error; }
