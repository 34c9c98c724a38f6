/*
 * Decides which craft people fly. Joins raise the player count, and a person who leaves has their
 * craft handed to a pilot.
 */
#include "game/seats.h"

#include "combat/skirmish_pilot.h"
#include "game/game_state.h"
#include "game/player_input.h"
#include "game/players.h"

bool FlownByPerson(int craft) {
    // A craft is a person's only while a skirmish pilot does not hold it.
    return craft >= 0 && craft < playerCount && craft < craftCount && !skirmishPilots[craft].craft;
}

void SeatJoiners(const PlayerInput* inputs) {
    // The highest joining slot sets the count, so every slot below it counts as seated.
    for (int p = playerCount; p < MaxPlayers; ++p)
        if (inputs[p].commands & InputJoin) playerCount = p + 1;
}

void HandOverLeftCraft(const PlayerInput* inputs) {
    for (int p = 0; p < playerCount && p < craftCount; ++p)
        if ((inputs[p].commands & InputLeft) && !skirmishPilots[p].craft) HandToPilot(p);
}
