/*
 * Names a craft for the standings: "You" when it is the one being viewed and not spectating, else
 * its person's name if set, else "Craft N".
 */
#include "game/person_names.h"

#include "game/camera.h"
#include "game/sim_state.h"

std::string personNames[MaxPlayers];

std::string CraftName(const SimState& s, int craft) {
    if (craft == ViewedPerson() && !spectating) return "You";
    if (craft >= 0 && craft < s.playerCount && craft < MaxPlayers && !personNames[craft].empty())
        return personNames[craft];
    return "Craft " + std::to_string(craft + 1);
}
