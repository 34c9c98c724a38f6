#include "shell/local_game.h"

#include <cstdio>

#include "machine/kept_replays.h"

#include "shell/local_input.h"
#include "shell/local_tick.h"
#include "view/world/terrain.h"

LocalGame::LocalGame(const CommandLine& line, SimState& game)
    : session(game), recordTo(line.record), hashEvery(HashLineInterval(line)) {}

bool LocalGame::Begin(std::string& error) {
    SessionStart start;
    start.header.world = terrain.level.SimulationHash();
    start.header.people = 1;
    start.header.rules = LocalRulesByte();
    start.hashEvery = hashEvery;
    // Without --record the game goes into the replays kept, when they are; a kept replay
    // that cannot be created is said once, and the game plays unrecorded.
    start.recordTo = RecordingPath(recordTo);
    kept = recordTo.empty() && !start.recordTo.empty();
    keptPath = kept ? start.recordTo : "";
    if (session.Begin(terrain.level, start, error)) return true;
    if (!kept) return false;
    KeptRecordingFailed(error);
    error.clear();
    kept = false;
    start.recordTo.clear();
    return session.Begin(terrain.level, start, error);
}

void LocalGame::Tick() { LocalTick(session, source, view); }

int LocalGame::End() {
    // A recording that failed during the game has said so already.
    const bool failedBefore = !session.Error().empty();
    const bool ended = session.End();
    if (kept) {
        // A game that ran no tick leaves no replay to keep.
        if (session.Ticks() == 0) std::remove(keptPath.c_str());
        PruneKeptReplays();
        return 0;
    }
    if (ended) return 0;
    if (!failedBefore) std::fprintf(stderr, "%s\n", session.Error().c_str());
    return 1;
}
