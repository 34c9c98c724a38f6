/*
 * Chooses what this machine shows: the viewed person, with 0 taking the place of an out-of-range
 * index, or, while spectating, the leading craft, followed by a camera held here and stepped once
 * per call.
 */
#include "game/camera.h"

#include "game/game_state.h"
#include "game/players.h"

bool spectating = false;

namespace {
Camera spectatorCamera;
}

int ViewedPerson() { return playerIndex >= 0 && playerIndex < MaxPlayers ? playerIndex : 0; }

int ViewedCraft() {
    if (spectating && craftCount > 0 && rankTable[0]) {
        // The leader's index comes from pointer difference; anything outside the crafts in use
        // falls back to the viewed person.
        const int leader = static_cast<int>(rankTable[0] - crafts);
        if (leader >= 0 && leader < craftCount) return leader;
    }
    return ViewedPerson();
}

const Camera& ViewCamera() { return spectating ? spectatorCamera : players[ViewedPerson()].camera; }

void UpdateSpectatorCamera() {
    if (craftCount <= 0) return;
    ChaseCraft(spectatorCamera, crafts[ViewedCraft()]);
    spectatorCamera.up = Vec3(0.0f, 1.0f, 0.0f);
    spectatorCamera.Step();
}
