#include "shell/headless.h"

#include <cstdio>
#include <string>

#include "game/load_game.h"
#include "replay/playback.h"
#include "shell/command_line.h"
#include "terrain/terrain.h"

int RunHeadless(const CommandLine& line) {
    if (!terrain.LoadLevelForSimulation(LevelPath)) {
        std::fprintf(stderr, "Corvelane: the level ResourceART/Levels/level1.lvl cannot be loaded\n");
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
