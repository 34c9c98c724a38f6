#include "shell/local_tick.h"

#include "game/game_sound.h"
#include "game/game_tick.h"
#include "game/local_input.h"

void LocalTick() {
    HandleLocalInput();
    const PlayerInput input = ReadPlayerInput();
    GameTick(&input);
    HandleMenuPointer();
    PlayTickSounds();
}
