#include "view/person_names.h"

#include "view/camera.h"
#include "sim/sim_state.h"

std::string personNames[MaxPlayers];
int personRoundTripMs[MaxPlayers] = {-1, -1, -1, -1, -1, -1, -1, -1};
static_assert(MaxPlayers == 8, "personRoundTripMs starts with one -1 per person");

namespace {
bool IsPerson(const SimState& s, int craft) { return craft >= 0 && craft < s.playerCount && craft < MaxPlayers; }
}  // namespace

void ForgetPeople() {
    for (std::string& name : personNames) name.clear();
    for (int& ms : personRoundTripMs) ms = -1;
}

std::string CraftName(const SimState& s, int craft) {
    if (craft == ViewedPerson() && !spectating) return "You";
    return PlainCraftName(s, craft);
}

std::string PlainCraftName(const SimState& s, int craft) {
    if (IsPerson(s, craft) && !personNames[craft].empty()) return personNames[craft];
    return "Craft " + std::to_string(craft + 1);
}

std::string PersonNameOver(const SimState& s, int craft) {
    if (craft == ViewedPerson() || !IsPerson(s, craft)) return "";
    return personNames[craft];
}

int CraftRoundTripMs(const SimState& s, int craft) {
    return IsPerson(s, craft) && craft != ViewedPerson() ? personRoundTripMs[craft] : -1;
}
