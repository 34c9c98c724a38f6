#include "shell/local_tick.h"

#include "view/game_sound.h"
#include "shell/local_input.h"
#include "replay/local_source.h"
#include "replay/game_run.h"
#include "program/notice.h"

void LocalTick(GameRun& run, LocalSource& source, const View& view) {
    HandleLocalInput();
    // A recording that fails says so once; the game plays on unrecorded.
    if (!run.Tick(source, ReadPlayerInput())) ShowNotice(run.Error());
    HandleMenuPointer(run.Game(), view);
    PlayTickSounds(run.Game(), view);
}
