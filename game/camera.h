#pragma once

#include "game/vec3.h"

// The view: where it is taken from, where it looks, and where the eye is heading.
struct Camera {
    Vec3 eye;
    Vec3 step;  // added to eye every tick
    Vec3 up;
    Vec3 target;
    Vec3 destination;

    // Within 3 units of the destination.
    bool Arrived() const;
    // Heads for d at 1 / divisor units per tick, or jumps there when divisor is not
    // positive. A destination less than 0.5 units away is ignored.
    void MoveTo(Vec3 d, float divisor);
    void Step();
};

extern Camera camera;

// One tick of the camera: a glide between random craft in the countdown, a chase of the
// player's craft in play.
void UpdateCamera();
