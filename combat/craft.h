#pragma once

#include <cstdint>

#include "game/vec3.h"

class MeshModel;
class Weapon;

// What a craft is doing; 1 and 2 are not used.
enum CraftState : std::int32_t {
    Flying = 0,
    HardTurning = 3,  // until the next UpdateCraft
    Maneuvering = 4,
    Recoiling = 5,
    Dying = 6,
    Dead = 7,
};

enum WeaponSlot { PrimarySlot, SecondarySlot };

// Spin angles of a recoiling or dying craft, chosen by the whole ticks of recoil left.
extern const float SpinTable[8];

// One flying craft. Speeds are world units per tick; there is no heading apart from the
// velocity. A plain record: the game keeps all of them in one table.
struct Craft {
    Vec3 position;
    Vec3 velocity;
    Vec3 up;
    float radius = 0.0f;
    Vec3 startVelocity;  // unit velocity when the current maneuver began
    Vec3 startUp;        // unit up when the current maneuver began
    float recoilTimer = 0.0f;
    std::int32_t state = Flying;
    std::int32_t maneuverKind = 0;
    float maneuverStep = 0.0f;
    Weapon* primary = nullptr;
    Weapon* secondary = nullptr;
    float health = 0.0f;
    float energy = 0.0f;
    std::int32_t score = 0;
    std::int32_t rank = 0;
    MeshModel* model = nullptr;
    unsigned int texture = 0;
    Craft* lastAttacker = nullptr;  // credited with this craft's next death
    Vec3 aim;  // unit direction of its next shots, set by whoever flies it before a trigger

    // One tick of flight: maneuver step, cruise-speed pull, wing levelling, spin, motion,
    // energy regeneration and exhaust.
    void UpdateCraft();
    void Spawn(Vec3 at, Vec3 direction);
    void Boost();
    void Brake();
    // Negative turns right, positive left; only while flying.
    void HardTurn(float angle);
    // Positive turns towards the craft's right.
    void Yaw(float angle);
    // Positive raises the nose.
    void Pitch(float angle);
    // 0 half loop up, 1 half loop down, 2 and 3 rolls, 4 full loop; -1 continues the
    // current one.
    void Maneuver(int kind);
    void TakeDamage(float amount, Craft* attacker);
    void Die();
    bool IsDead() const { return state == Dead; }
    void AddHealth(float amount);
    void AddEnergy(float amount);

    // With fire non-zero the slot's weapon fires, otherwise it charges.
    void TriggerPrimary(int fire);
    void TriggerSecondary(int fire);
    // Destroys the weapon in the slot and puts the new one there.
    void ReplaceWeapon(WeaponSlot slot, Weapon* weapon);
    // The unit direction its weapons fire in: its aim, or straight ahead while it has none.
    Vec3 ShotDirection() const;

private:
    void ManeuverStep();
    void Spin();
};
