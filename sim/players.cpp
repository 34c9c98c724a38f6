/*
 * Resets a person's round-scoped state and tells whether a craft is flown by its person rather
 * than by a Skirmish pilot.
 */
#include "sim/players.h"

#include "sim/sim_state.h"

void ClearForRound(PlayerState& person) {
    person.camera = Camera{};
    person.message = ScreenMessage{};
    person.gestures.Clear();
    person.primaryDown = false;
    person.secondaryDown = false;
}

bool FlownByPerson(const SimState& s, int craft) {
    return craft >= 0 && craft < s.playerCount && craft < s.craftCount && s.skirmishPilots[craft].craft < 0;
}
