#pragma once

#include <cstdint>

#include "sim/vec3.h"

struct SimState;

// What a craft's weapon slot holds.
enum WeaponKind : std::int32_t {
    NoWeapon = 0,
    PlasmaGun = 1,    // two bolts per shot, no ammunition used; 800 ticks held fire a charged pair
    BombLauncher = 2,
    MissileLauncher = 3,
};

// A craft's gun or launcher: a plain record, kept in the craft's slot.
struct Weapon {
    WeaponKind kind = NoWeapon;
    std::int32_t ammo = 0;         // rounds left
    std::int32_t level = 1;        // plasma power, 1 to 3
    std::int32_t chargeCount = 0;  // plasma: ticks the trigger has been held

    static Weapon Plasma(std::int32_t ammo) { return Weapon{PlasmaGun, ammo}; }
    static Weapon Bombs(std::int32_t ammo) { return Weapon{BombLauncher, ammo}; }
    static Weapon Missiles(std::int32_t ammo) { return Weapon{MissileLauncher, ammo}; }
};

// Fires the weapon of craft `owner` from the craft's velocity, position and up vector, its
// shots along the unit `direction` the craft aims in: its projectiles join the game's.
void FireWeapon(SimState& s, Weapon& w, int owner, Vec3 velocity, Vec3 position, Vec3 up, Vec3 direction);
// One tick of the trigger held.
void ChargeWeapon(Weapon& w);
