#include "game/game.h"

void GameTick() {}
