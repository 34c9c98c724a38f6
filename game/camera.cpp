#include "game/camera.h"

#include "game/game_state.h"
#include "game/players.h"

int ViewedPerson() { return playerIndex >= 0 && playerIndex < MaxPlayers ? playerIndex : 0; }

const Camera& ViewCamera() { return players[ViewedPerson()].camera; }
