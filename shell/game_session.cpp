#include "shell/game_session.h"

#include <cstdio>

#include "game/hud.h"
#include "game/local_input.h"
#include "replay/playback.h"
#include "replay/session.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/replay_tick.h"
#include "terrain/terrain.h"

namespace {
bool replaying = false;
}

bool BeginGameSession(const CommandLine& line, std::string& error) {
    replaying = !line.replay.empty();
    if (replaying) {
        if (!BeginPlayback(line.replay.c_str(), HashLineInterval(line), error)) return false;
        crosshairFollowsRecords = true;
        loopCalls.tick = ReplayTick;
        return true;
    }
    // This machine's one person plays by the rules its settings choose.
    SessionStart start;
    start.header.world = terrain.SimulationHash();
    start.header.people = 1;
    start.header.rules = LocalRulesByte();
    start.hashEvery = HashLineInterval(line);
    start.recordTo = line.record;
    return BeginSession(start, error);
}

int EndGameSession() {
    if (replaying) return EndPlayback() == ReplayStatus::End ? 0 : 1;
    // A recording that failed during the game has said so already.
    const bool failedBefore = !SessionError().empty();
    if (EndSession()) return 0;
    if (!failedBefore) std::fprintf(stderr, "%s\n", SessionError().c_str());
    return 1;
}
