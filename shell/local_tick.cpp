#include "shell/local_tick.h"

#include "game/game_sound.h"
#include "game/game_tick.h"
#include "game/local_input.h"
#include "game/players.h"

void LocalTick() {
    HandleLocalInput();
    // This machine's one person is person 0; a game of more people gets their records
    // from elsewhere, and any others stand still here.
    PlayerInput inputs[MaxPlayers] = {};
    inputs[0] = ReadPlayerInput();
    GameTick(inputs);
    HandleMenuPointer();
    PlayTickSounds();
}
