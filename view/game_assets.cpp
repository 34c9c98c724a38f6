/*
 * Holds the single shared GameAssets instance filled by start-up loading.
 */
#include "view/game_assets.h"

GameAssets assets;
