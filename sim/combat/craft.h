#pragma once

#include <cstdint>

#include "sim/combat/weapon.h"
#include "sim/vec3.h"

struct SimState;

// What a craft is doing; 1 and 2 are not used.
enum CraftState : std::int32_t {
    Flying = 0,
    HardTurning = 3,  // until the next UpdateCraft
    Maneuvering = 4,
    Recoiling = 5,
    Dying = 6,
    Dead = 7,
};

// Spin angles of a recoiling or dying craft, chosen by the whole ticks of recoil left.
extern const float SpinTable[8];

// One flying craft. Speeds are world units per tick; there is no heading apart from the
// velocity. A plain record: the game keeps all of them in one table, and what a craft does
// to the world around it (its exhaust, its shots, its death) goes through the functions
// below, which are given the game.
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
    Weapon primary;
    Weapon secondary;
    float health = 0.0f;
    float energy = 0.0f;
    std::int32_t score = 0;   // kills, less one for each death it caused itself
    std::int32_t kills = 0;   // other craft it destroyed this round
    std::int32_t deaths = 0;  // times it was destroyed this round, by anyone or anything
    std::int32_t rank = 0;
    std::int32_t lastAttacker = -1;  // the craft credited with this craft's next death, -1 none
    Vec3 aim;  // unit direction of its next shots, set by whoever flies it before a trigger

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
    // `attacker` is the craft that did it (itself for the ground), -1 for none.
    void TakeDamage(float amount, std::int32_t attacker);
    bool IsDead() const { return state == Dead; }
    void AddHealth(float amount);
    void AddEnergy(float amount);
    // The unit direction its weapons fire in: its aim, or straight ahead while it has none.
    Vec3 ShotDirection() const;
    // The tumble of a recoiling or dying craft, by the recoil left.
    void Spin();

private:
    void ManeuverStep();
};

// One tick of craft i's flight: maneuver step, cruise-speed pull, wing levelling, spin,
// motion, energy regeneration and exhaust, and its death when a dying craft's health runs
// out.
void UpdateCraft(SimState& s, int i);
// Craft i comes back, at full health and energy, heard where it appears.
void SpawnCraft(SimState& s, int i, Vec3 at, Vec3 direction);
// Craft i is shot down: its last attacker scores (itself loses a point), with a burst and
// an explosion.
void KillCraft(SimState& s, int i);
// With fire non-zero the slot's weapon of craft i fires, otherwise it charges; a dead
// craft does neither.
void TriggerPrimary(SimState& s, int i, int fire);
void TriggerSecondary(SimState& s, int i, int fire);
