#include "shell/local_game.h"

#include <cstdio>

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
    start.recordTo = recordTo;
    return BeginSession(*machineGame, terrain.level, start, error);
}

void LocalGame::Tick() { LocalTick(); }

int LocalGame::End() {
    // A recording that failed during the game has said so already.
    const bool failedBefore = !SessionError().empty();
    if (EndSession()) return 0;
    if (!failedBefore) std::fprintf(stderr, "%s\n", SessionError().c_str());
    return 1;
}
