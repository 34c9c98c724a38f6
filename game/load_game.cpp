#include "game/game.h"

int LoadGame() {
    return 1;
}
