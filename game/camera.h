#pragma once

#include "game/chase_camera.h"

// The person whose view this machine shows (playerIndex, held to a person's number) and
// the camera it draws the world through and places its sounds by. Only the frame, the
// display and the sound read them.
int ViewedPerson();
const Camera& ViewCamera();
