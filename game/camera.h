#pragma once

#include "game/chase_camera.h"

// The person whose view this machine shows (playerIndex, held to a person's number) and
// the camera it draws the world through and places its sounds by. Only the frame, the
// display and the sound read them.
int ViewedPerson();
const Camera& ViewCamera();

// This machine's person flies no craft in the current round (they came to a network game
// during it, and are seated at the next): the view, the display and the sounds follow the
// leading craft through a camera of this machine's own. Not part of the simulation.
extern bool spectating;
// The craft whose view, display and radar this machine shows: the viewed person's own,
// or the leading craft while spectating.
int ViewedCraft();
// Moves the spectator's camera one tick along behind the leading craft, as a person's
// camera chases their own.
void UpdateSpectatorCamera();
