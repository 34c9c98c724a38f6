#include "shell/local_game.h"

#include <cstdio>

#include "machine/kept_replays.h"
#include "sim/round.h"
#include "sim/sim_state.h"

#include "program/settings.h"
#include "shell/local_tick.h"
#include "view/world/terrain.h"

LocalGame::LocalGame(const CommandLine& line, SimState& game)
    : run(game), recordTo(line.record), hashEvery(HashLineInterval(line)) {}

bool LocalGame::Begin(std::string& error) {
    GameRunStart start;
    start.header.world = terrain.level.SimulationHash();
    start.header.people = 1;
    start.header.rules = LocalRulesByte();
    start.hashEvery = hashEvery;
    // Without --record the game goes into the replays kept, when they are; a kept replay
    // that cannot be created is said once, and the game plays unrecorded.
    start.recordTo = RecordingPath(recordTo);
    kept = recordTo.empty() && !start.recordTo.empty();
    keptPath = kept ? start.recordTo : "";
    if (run.Begin(terrain.level, start, error)) return true;
    if (!kept) return false;
    KeptRecordingFailed(error);
    error.clear();
    kept = false;
    start.recordTo.clear();
    return run.Begin(terrain.level, start, error);
}

void LocalGame::Tick() { LocalTick(run, source, view); }

int LocalGame::End() {
    // A recording that failed during the game has said so already.
    const bool failedBefore = !run.Error().empty();
    const bool ended = run.End();
    if (kept) {
        // A game that ran no tick leaves no replay to keep.
        if (run.Ticks() == 0) std::remove(keptPath.c_str());
        PruneKeptReplays();
        return 0;
    }
    if (ended) return 0;
    if (!failedBefore) std::fprintf(stderr, "%s\n", run.Error().c_str());
    return 1;
}

void StartGameOfOne(SimState& game) {
    SimStart start;
    start.rules = RulesFromByte(LocalRulesByte());
    StartSimulation(game, terrain.level, start);
}
