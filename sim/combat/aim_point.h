#pragma once

#include <cstdint>

#include "sim/chase_camera.h"
#include "sim/vec3.h"

// The world point under a pointer at (cursorX, cursorY) (each within -384..384) on the far
// clipping plane, seen through the fixed projection and the given camera's view.
Vec3 AimPoint(const Camera& view, std::int32_t cursorX, std::int32_t cursorY);
