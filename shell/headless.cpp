#include "shell/headless.h"

#include <cstdio>
#include <string>

#include "game/load_game.h"
#include "platform/load_result.h"
#include "replay/playback.h"
#include "shell/command_line.h"
#include "terrain/terrain.h"

int RunHeadless(const CommandLine& line) {
    if (const LoadResult level = terrain.LoadLevelForSimulation(LevelPath); !level) {
        std::fprintf(stderr, "Corvelane: the level cannot be loaded: %s\n", level.failure.c_str());
        return 1;
    }
    std::string error;
    int status = 0;
    if (!BeginPlayback(line.replay.c_str(), HashLineInterval(line), error)) {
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
    terrain.Release();
    return status;
}
