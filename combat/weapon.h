#pragma once

#include <cstdint>

#include "game/vec3.h"

struct Craft;

// A craft's gun or launcher. Firing appends projectiles to the game's projectile list.
class Weapon {
public:
    virtual ~Weapon() = default;
    // Launches from the owner's velocity, position and up vector.
    virtual void Fire(Vec3 velocity, Vec3 position, Vec3 up, Craft* owner) = 0;
    // Called on every tick while the trigger is held.
    virtual void Charge() {}
    virtual void Sustain() {}
    virtual const char* Name() = 0;

    std::int32_t ammo = 0;  // rounds left
};

// Two bolts per shot, no ammunition used; a trigger held for 800 ticks fires a charged pair.
class PlasmaWeapon : public Weapon {
public:
    void Fire(Vec3 velocity, Vec3 position, Vec3 up, Craft* owner) override;
    void Charge() override { ++chargeCount; }
    const char* Name() override { return "Plasma"; }

    std::int32_t level = 1;  // 1 to 3
    std::int32_t chargeCount = 0;
};

class BombWeapon : public Weapon {
public:
    void Fire(Vec3 velocity, Vec3 position, Vec3 up, Craft* owner) override;
    const char* Name() override { return "Bomb"; }
};

class MissileWeapon : public Weapon {
public:
    void Fire(Vec3 velocity, Vec3 position, Vec3 up, Craft* owner) override;
    const char* Name() override { return "Missile"; }
};
