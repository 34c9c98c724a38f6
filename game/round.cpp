#include "game/round.h"

#include "combat/skirmish_pilot.h"
#include "game/game_state.h"
#include "game/load_game.h"
#include "game/player_control.h"
#include "menu/menu.h"
#include "render/particle_system.h"

bool forfeited = false;

void StartRound() {
    ClearProjectiles();
    ClearPowerUps();
    particleSystem.Clear();
    CreateCrafts(RoundCrafts);
    pilot = CraftPilot{};
    pilot.Bind(&crafts[1]);
    // The mode chosen in the Options menu takes effect here.
    StartSkirmishRound();
    scoreLead = 0;
    endCounter = 0;
    forfeited = false;
    message = ScreenMessage{};
    camera = Camera{};
    gestures.Clear();
    primaryDown = false;
    secondaryDown = false;
    countdown = 200;
    gameState = Countdown;
}

void ForfeitRound() {
    if (gameState != Countdown && gameState != Playing) return;
    gameState = GameOver;
    forfeited = true;
    CloseMenu();
}
