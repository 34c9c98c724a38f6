#include "shell/local_game.h"

#include <cstdio>

#include "shell/kept_replays.h"

#include "game/local_input.h"
#include "replay/session.h"
#include "shell/local_tick.h"
#include "shell/shell_state.h"
#include "terrain/terrain.h"

LocalGame::LocalGame(const CommandLine& line) : recordTo(line.record), hashEvery(HashLineInterval(line)) {}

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
    if (BeginSession(*machineGame, terrain.level, start, error)) return true;
    if (!kept) return false;
    KeptRecordingFailed(error);
    error.clear();
    kept = false;
    start.recordTo.clear();
    return BeginSession(*machineGame, terrain.level, start, error);
}

void LocalGame::Tick() { LocalTick(); }

int LocalGame::End() {
    // A recording that failed during the game has said so already.
    const bool failedBefore = !SessionError().empty();
    const bool ended = EndSession();
    if (kept) {
        // A game that ran no tick leaves no replay to keep.
        if (SessionTicks() == 0) std::remove(keptPath.c_str());
        PruneKeptReplays();
        return 0;
    }
    if (ended) return 0;
    if (!failedBefore) std::fprintf(stderr, "%s\n", SessionError().c_str());
    return 1;
}
