/*
 * Picks the person, craft and camera this machine shows, falling back to the viewed person when
 * watching has no valid leader.
 */
#include "program/view.h"

#include "sim/sim_state.h"

int View::ViewedPerson() const { return playerIndex >= 0 && playerIndex < MaxPlayers ? playerIndex : 0; }

int View::ViewedCraft(const SimState& s) const {
    if (watching && s.craftCount > 0) {
        // The leader is used only when it names an existing craft.
        const int leader = s.rankTable[0];
        if (leader >= 0 && leader < s.craftCount) return leader;
    }
    return ViewedPerson();
}

const Camera& View::ViewCamera(const SimState& s) const {
    return watching ? watchCamera : s.players[ViewedPerson()].camera;
}

void View::MoveWatchCamera(const SimState& s) {
    if (s.craftCount <= 0) return;
    ChaseCraft(watchCamera, s.crafts[ViewedCraft(s)]);
    // Up is reset to world up each tick before the camera steps.
    watchCamera.up = Vec3(0.0f, 1.0f, 0.0f);
    watchCamera.Step();
}

void View::ForgetPeople() {
    for (std::string& name : personNames) name.clear();
    for (std::int32_t& ms : personRoundTripMs) ms = -1;
}
