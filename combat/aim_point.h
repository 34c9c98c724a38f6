#pragma once

#include "game/vec3.h"

// The world point under the mouse cursor on the far clipping plane, seen through the
// fixed projection and the camera's current view.
Vec3 AimPoint();
