#include "shell/headless.h"

#include <cstdio>
#include <string>

#include "game/load_game.h"
#include "game/sim_state.h"
#include "platform/load_result.h"
#include "replay/playback.h"
#include "shell/command_line.h"
#include "terrain/terrain.h"

int RunHeadless(const CommandLine& line) {
    Level level;
    if (const LoadResult loaded = LoadLevelForSimulation(LevelPath, level); !loaded) {
        std::fprintf(stderr, "Corvelane: the level cannot be loaded: %s\n", loaded.failure.c_str());
        return 1;
    }
    SimState game;
    std::string error;
    int status = 0;
    if (!BeginPlayback(game, level, line.replay.c_str(), HashLineInterval(line), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        status = 1;
    } else {
        ReplayStatus s;
        while ((s = PlaybackTick()) == ReplayStatus::Tick) {
        }
        if (s != ReplayStatus::End) {
            std::fprintf(stderr, "%s\n", PlaybackMessage().c_str());
            status = 1;
        }
    }
    return status;
}
