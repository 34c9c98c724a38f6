#pragma once

#include "sim/vec3.h"

// A person's view: where it is taken from, where it looks, and where the eye is heading.
// Each person has one (PlayerState::camera); the aim of that person's shots is taken
// through it, so it is part of the simulation.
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

struct Craft;
struct SimState;

// The chase of one tick: a new point behind and above the craft whenever the eye has
// arrived at the last one, the view far along its heading, or on the craft while it loops.
void ChaseCraft(Camera& camera, const Craft& c);

// One tick of every person's camera: in the countdown a glide between random craft (one
// pick per tick, shared by all) looking at the person's craft, in play a chase of it.
void UpdateCameras(SimState& s);
