/*
 * Names craft for the screen: names and round trips come from the View only for indices IsPerson
 * accepts, and any other craft falls back to a numbered name or -1.
 */
#include "view/person_names.h"

#include "sim/sim_state.h"
#include "program/view.h"

namespace {
bool IsPerson(const SimState& s, int craft) { return craft >= 0 && craft < s.playerCount && craft < MaxPlayers; }
}  // namespace

std::string CraftName(const SimState& s, const View& v, int craft) {
    // While watching, the viewed craft gets its plain name instead of "You".
    if (craft == v.ViewedPerson() && !v.watching) return "You";
    return PlainCraftName(s, v, craft);
}

std::string PlainCraftName(const SimState& s, const View& v, int craft) {
    if (IsPerson(s, craft) && !v.personNames[craft].empty()) return v.personNames[craft];
    // Numbers count from 1: an unnamed craft 0 reads "Craft 1".
    return "Craft " + std::to_string(craft + 1);
}

std::string PersonNameOver(const SimState& s, const View& v, int craft) {
    if (craft == v.ViewedPerson() || !IsPerson(s, craft)) return "";
    return v.personNames[craft];
}

int CraftRoundTripMs(const SimState& s, const View& v, int craft) {
    return IsPerson(s, craft) && craft != v.ViewedPerson() ? v.personRoundTripMs[craft] : -1;
}
