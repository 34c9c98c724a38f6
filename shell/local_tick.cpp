#include "shell/local_tick.h"

#include "game/game_sound.h"
#include "game/local_input.h"
#include "game/players.h"
#include "replay/session.h"
#include "shell/notice.h"
#include "shell/shell_state.h"

void LocalTick() {
    HandleLocalInput();
    // This machine's one person is person 0; a game of more people gets their records
    // from elsewhere, and any others stand still here.
    PlayerInput inputs[MaxPlayers] = {};
    inputs[0] = ReadPlayerInput();
    // A recording that fails says so once; the game plays on unrecorded.
    if (!SessionTick(inputs)) ShowNotice(SessionError());
    HandleMenuPointer();
    PlayTickSounds(*machineGame);
}
