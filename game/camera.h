#pragma once

#include "game/chase_camera.h"

// The camera this machine draws the world through and places its sounds by: the one of
// the person whose view it shows (playerIndex). Only the frame and the sound read it.
const Camera& ViewCamera();
