#include "game/camera.h"

#include "game/game_state.h"
#include "game/players.h"

const Camera& ViewCamera() {
    const int p = playerIndex >= 0 && playerIndex < MaxPlayers ? playerIndex : 0;
    return players[p].camera;
}
