#include "shell/replay_show.h"

#include <cstdio>

#include "game/game_sound.h"
#include "game/hud.h"
#include "game/local_input.h"
#include "replay/playback.h"
#include "shell/notice.h"
#include "shell/shell_state.h"
#include "terrain/terrain.h"

ReplayShow::ReplayShow(const CommandLine& line) : path(line.replay), hashEvery(HashLineInterval(line)) {}

bool ReplayShow::Begin(std::string& error) {
    if (!BeginPlayback(*machineGame, terrain.level, path.c_str(), hashEvery, error)) return false;
    crosshairFollowsRecords = true;
    return true;
}

void ReplayShow::Tick() {
    HandleLocalInput();
    const ReplayStatus status = PlaybackTick();
    if (status != ReplayStatus::Tick && !overShown) {
        overShown = true;
        HoldNotice("Replay over");
        if (status != ReplayStatus::End) {
            std::fprintf(stderr, "%s\n", PlaybackMessage().c_str());
            HoldNotice(PlaybackMessage());
        }
    }
    HandleMenuPointer();
    PlayTickSounds(*machineGame);
}

int ReplayShow::End() {
    crosshairFollowsRecords = false;
    return EndPlayback() == ReplayStatus::End ? 0 : 1;
}
