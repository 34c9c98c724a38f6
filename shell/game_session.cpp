#include "shell/game_session.h"

#include <cstdio>

#include "game/hud.h"
#include "game/local_input.h"
#include "replay/playback.h"
#include "replay/session.h"
#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "shell/replay_tick.h"
#include "shell/shell_state.h"
#include "terrain/terrain.h"

namespace {
bool replaying = false;
std::uint32_t hashEvery = 0;
bool recordingFailed = false;  // in a session ended before the current one

// This machine's one person plays by the rules its settings choose.
SessionStart OnePersonStart(const std::string& recordTo) {
    SessionStart start;
    start.header.world = terrain.level.SimulationHash();
    start.header.people = 1;
    start.header.rules = LocalRulesByte();
    start.hashEvery = hashEvery;
    start.recordTo = recordTo;
    return start;
}
}  // namespace

bool BeginGameSession(const CommandLine& line, std::string& error) {
    replaying = !line.replay.empty();
    if (replaying) {
        if (!BeginPlayback(*machineGame, terrain.level, line.replay.c_str(), HashLineInterval(line), error)) return false;
        crosshairFollowsRecords = true;
        loopCalls.tick = ReplayTick;
        return true;
    }
    hashEvery = HashLineInterval(line);
    return BeginSession(*machineGame, terrain.level, OnePersonStart(line.record), error);
}

int EndGameSession() {
    if (replaying) return EndPlayback() == ReplayStatus::End ? 0 : 1;
    // A recording that failed during the game has said so already.
    const bool failedBefore = !SessionError().empty();
    if (EndSession()) return recordingFailed ? 1 : 0;
    if (!failedBefore) std::fprintf(stderr, "%s\n", SessionError().c_str());
    return 1;
}

void BeginFreshGameSession() {
    recordingFailed = EndGameSession() != 0;
    std::string error;
    BeginSession(*machineGame, terrain.level, OnePersonStart(""), error);  // with no file to create, it cannot fail
}
