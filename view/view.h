#pragma once

#include <cstdint>

#include "sim/chase_camera.h"

struct SimState;

// What this machine shows of a game: whose view, display and sounds. Each machine chooses
// its own, so none of it is part of the game's state; the frame, the display and the sound
// read it.

// The person whose view this machine shows (0 in a game played alone; in a network game
// this machine's own person).
extern std::int32_t playerIndex;
// playerIndex held to a person's number.
int ViewedPerson();

// This machine's person flies no craft in the current round (they came to a network game
// during it, and are seated at the next): the view, the display and the sounds follow the
// leading craft through a camera of this machine's own.
extern bool spectating;
// The craft whose view, display and radar this machine shows: the viewed person's own,
// or the leading craft while spectating.
int ViewedCraft(const SimState& s);
// The camera the frame draws the world through and the sounds are placed by.
const Camera& ViewCamera(const SimState& s);
// Moves the spectator's camera one tick along behind the leading craft, as a person's
// camera chases their own.
void UpdateSpectatorCamera(const SimState& s);
