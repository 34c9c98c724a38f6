#include "shell/local_tick.h"

#include "view/game_sound.h"
#include "shell/local_input.h"
#include "replay/local_source.h"
#include "replay/session.h"
#include "view/notice.h"

void LocalTick(Session& session, LocalSource& source, const View& view) {
    HandleLocalInput();
    // A recording that fails says so once; the game plays on unrecorded.
    if (!session.Tick(source, ReadPlayerInput())) ShowNotice(session.Error());
    HandleMenuPointer(session.Game(), view);
    PlayTickSounds(session.Game(), view);
}
