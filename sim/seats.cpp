/*
 * Changes who flies which craft from one tick's records: joins raise the player count, and leaves
 * hand craft to Skirmish pilots.
 */
#include "sim/seats.h"

#include "sim/combat/skirmish_pilot.h"
#include "sim/player_input.h"
#include "sim/sim_state.h"

void SeatJoiners(SimState& s, const PlayerInput* inputs) {
    for (int p = s.playerCount; p < MaxPlayers; ++p)
        if (inputs[p].commands & InputJoin) s.playerCount = p + 1;
}

void HandOverLeftCraft(SimState& s, const PlayerInput* inputs) {
    for (int p = 0; p < s.playerCount && p < s.craftCount; ++p)
        if ((inputs[p].commands & InputLeft) && s.skirmishPilots[p].craft < 0) HandToPilot(s, p);
}
