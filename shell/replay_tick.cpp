/*
 * Runs one window tick of a replay. The file-scope overShown makes sure "Replay over", and any
 * error after it, is noticed only once in the process.
 */
#include "shell/replay_tick.h"

#include <cstdio>

#include "game/game_sound.h"
#include "game/local_input.h"
#include "replay/playback.h"
#include "shell/notice.h"
#include "shell/shell_state.h"

namespace {
bool overShown = false;
}

void ReplayTick() {
    HandleLocalInput();
    const ReplayStatus status = PlaybackTick();
    // Any status other than Tick ends the replay, and any status other than End also prints the
    // playback's message.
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
