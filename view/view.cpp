/*
 * Keeps this machine's view choice in globals. While spectating, it follows the leading craft with
 * a camera of its own that is stepped each tick.
 */
#include "view/camera.h"

#include "sim/sim_state.h"

std::int32_t playerIndex = 0;
bool spectating = false;

namespace {
Camera spectatorCamera;
}

int ViewedPerson() { return playerIndex >= 0 && playerIndex < MaxPlayers ? playerIndex : 0; }

int ViewedCraft(const SimState& s) {
    if (spectating && s.craftCount > 0) {
        const int leader = s.rankTable[0];
        // A leader outside the craft in use falls back to the viewed person's craft.
        if (leader >= 0 && leader < s.craftCount) return leader;
    }
    return ViewedPerson();
}

const Camera& ViewCamera(const SimState& s) { return spectating ? spectatorCamera : s.players[ViewedPerson()].camera; }

void UpdateSpectatorCamera(const SimState& s) {
    if (s.craftCount <= 0) return;
    ChaseCraft(spectatorCamera, s.crafts[ViewedCraft(s)]);
    spectatorCamera.up = Vec3(0.0f, 1.0f, 0.0f);
    spectatorCamera.Step();
}
