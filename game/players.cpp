/*
 * Per-person state for every slot, with one person at start.
 */
#include "game/players.h"

PlayerState players[MaxPlayers];
std::int32_t playerCount = 1;
