#pragma once

#include <cstdint>

#include "sim/vec3.h"

struct SimState;

// 0-3 plasma bolt of that power level, 4 charged plasma bolt, 5 bomb, 6 missile.
using ProjectileKind = std::int32_t;
constexpr ProjectileKind ChargedPlasma = 4;
constexpr ProjectileKind BombKind = 5;
constexpr ProjectileKind MissileKind = 6;
constexpr int ProjectileKinds = 7;

// One shot in flight; it flies straight, without the owner's speed.
struct Projectile {
    Vec3 position;
    Vec3 velocity;  // per tick
    Vec3 up;        // the firing craft's up at launch
    float damage = 0.0f;
    std::int32_t owner = -1;  // the craft that fired it, never hit by its own shots; -1 none
    ProjectileKind kind = 0;
    float lifetime = 0.0f;  // ticks of flight left
    float radius = 0.0f;
};

// The most projectiles in flight at once; a weapon launches nothing more beyond it, so that
// a saved state's list has a bound that a loaded one can be held to.
constexpr int MaxProjectiles = 16384;

// Moves one projectile by one tick and reports the lifetime left (0 once it has run out).
float ProjectileStep(SimState& s, Projectile& p);
// The burst of a projectile's impact.
void Explode(SimState& s, const Projectile& p);
// One tick of all projectiles: ground and craft hits, then range and lifetime checks and
// the move.
void ProjectilePass(SimState& s);
