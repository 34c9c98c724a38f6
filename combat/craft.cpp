/*
 * Runs each craft's flight, maneuvers, damage and weapon triggers as changes to its own record.
 * UpdateCraft is the per-tick driver: it continues a running maneuver through Maneuver(-1) and
 * ManeuverStep, pulls speed towards cruise, levels the wings, spins a recoiling or dying craft,
 * then moves it and regenerates energy. The state field gates the rest: HardTurn, Boost, Brake and
 * new maneuvers act only while Flying, TakeDamage moves a craft into Recoiling or Dying, and Die
 * marks it Dead and credits lastAttacker.
 */
#include "combat/craft.h"

#include <cmath>

#include "combat/weapon.h"
#include "game/sim_math.h"
#include "game/sound_events.h"
#include "render/particle_system.h"

// Indexed by SpinAngle with the whole recoil ticks left, modulo 8.
const float SpinTable[8] = {0.04f, 0.03f, 0.1f, 0.5f, 0.09f, 0.22f, 0.3f, 0.43f};

namespace {
constexpr float CruiseSpeed = 0.5f;

// The spin angle for the whole ticks of recoil left. The timer only runs down to just
// below 0 and is set from damage amounts, but a negative or non-finite value must not
// reach outside the table.
float SpinAngle(float recoilTimer) {
    // The negated test also catches NaN, since every comparison with NaN is false; the upper bound
    // keeps the cast to long in range.
    if (!(recoilTimer >= 0.0f && recoilTimer < 1.0e9f)) return SpinTable[0];
    // A timer of 20, left by 10 damage, picks entry 20 % 8 = 4.
    return SpinTable[static_cast<long>(recoilTimer) % 8];
}
}  // namespace

// Rotates velocity about up and keeps its length; up is unchanged.
void Craft::Yaw(float angle) {
    const float s = Length(velocity);
    const Vec3 side = Normalized(Cross(up, velocity));
    velocity = (Normalized(velocity) * SimCos(angle) - side * SimSin(angle)) * s;
}

void Craft::Pitch(float angle) {
    // The speed is saved first and reapplied last because the rotation is built from unit vectors.
    const float s = Length(velocity);
    const float c = SimCos(angle);
    const float n = SimSin(angle);
    velocity = Normalized(velocity) * c + Normalized(up) * n;
    up = Normalized(up) * c - Normalized(velocity) * n;
    velocity = velocity * s;
}

// Turns with the side vector opposite to Yaw's; HardTurning then blocks another hard turn, Boost
// and Brake until UpdateCraft resets it.
void Craft::HardTurn(float angle) {
    if (state != Flying) return;
    state = HardTurning;
    const float s = Length(velocity);
    velocity = (Normalized(velocity) * SimCos(angle) -
                Normalized(Cross(velocity, up)) * SimSin(angle)) * s;
}

void Craft::Boost() {
    // Each call costs 0.5 energy and adds 0.02 speed only while under 2.0; the cruise pull in
    // UpdateCraft then draws it back.
    if (state != Flying || energy < 0.5f) return;
    energy -= 0.5f;
    if (Length(velocity) < 2.0f) velocity += Normalized(velocity) * 0.02f;
}

void Craft::Brake() {
    if (state != Flying || energy < 0.5f) return;
    energy -= 0.5f;
    if (Length(velocity) > 0.1f) velocity -= Normalized(velocity) * 0.02f;
}

void Craft::Spin() {
    const float angle = SpinAngle(recoilTimer);
    Yaw(angle);
    Pitch(angle);
}

void Craft::UpdateCraft() {
    if (state == Dead) return;
    if (state == Maneuvering) Maneuver(-1);

    if (state == Flying || state == HardTurning) {
        const float s = Length(velocity);
        // Closes a twentieth of the gap per tick while the gap exceeds 0.1: speed 1.5 becomes
        // 1.45, then 1.4025.
        if (std::fabs(s - CruiseSpeed) > 0.1f)
            velocity = Normalized(velocity) * (s + (CruiseSpeed - s) / 20.0f);
    }
    if (state == Flying) {
        // Roll the wings back towards level.
        const Vec3 wing = Normalized(Cross(up, velocity));
        // d is the wing axis's vertical component; turning up by -0.1 d per tick shrinks it, and
        // an exactly level wing skips the turn.
        const float d = Dot(Vec3(0.0f, 1.0f, 0.0f), wing);
        if (std::fabs(d) > 0.0f) {
            const float theta = -0.1f * d;
            up = Normalized(up) * SimCos(theta) - wing * SimSin(theta);
        }
    }
    if (state == Dying) {
        Spin();
        health -= 0.01f;
        if (health <= 0.0f) Die();
    }
    if (state == Recoiling) {
        Spin();
        recoilTimer -= 1.0f;
        // Spin reads the timer before it drops, so a timer of 20 spins for 20 ticks, starting at
        // entry 4.
        if (recoilTimer <= 0.0f) state = Flying;
    }
    // Ends a hard turn, and a dying craft that has survived its spin flies on.
    if (state != Dead && state != Maneuvering && state != Recoiling) state = Flying;

    position += velocity;
    if (energy < 100.0f) energy += 0.05f;

    Vec3 exhaust = velocity * -1.0f;
    particleSystem.EmitSpeedTrail(position + up - Normalized(velocity) * 5.0f, exhaust);
}

void Craft::Maneuver(int kind) {
    // Clearing a hard turn first lets a maneuver start in the same tick as one.
    if (state == HardTurning) state = Flying;
    if (kind != -1) {
        // Only the five known maneuvers start; any other would never end.
        if (state != Flying || kind < 0 || kind > 4) return;
        // The starting frame is kept so each step rotates from it instead of accumulating error.
        maneuverStep = 0.0f;
        startVelocity = Normalized(velocity);
        startUp = Normalized(up);
        state = Maneuvering;
        maneuverKind = kind;
    }
    if (state == Maneuvering) ManeuverStep();
}

void Craft::ManeuverStep() {
    const float n = maneuverStep;
    float end = 0.0f;
    switch (maneuverKind) {
    case 0:
    case 1:
    case 4: {
        // Loops: two degrees per step in the plane of the starting heading and up.
        const float theta = n / 0.5f * 0.017453298f;
        velocity = startVelocity * SimCos(theta) + startUp * SimSin(theta);
        up = startUp * SimCos(theta) - startVelocity * SimSin(theta);
        velocity = Normalized(velocity) * 0.4f;
        // Kind 1 counts down, so its angles are negative and the loop goes downwards.
        maneuverStep += maneuverKind == 1 ? -1.0f : 1.0f;
        end = maneuverKind == 4 ? 181.0f : 91.0f;
        break;
    }
    case 2:
    case 3: {
        // Rolls: the angle grows by a tenth of a degree per step and accumulates on up.
        const float theta = n * 0.2f * 0.017453298f * 0.5f;
        up = Normalized(up) * SimCos(theta) - Normalized(Cross(up, velocity)) * SimSin(theta);
        maneuverStep += maneuverKind == 3 ? 1.0f : -1.0f;
        end = 73.0f;
        break;
    }
    default:
        break;
    }
    // Steps move by exactly one from 0, so the float equality is met exactly.
    if (std::fabs(maneuverStep) == end) {
        state = Flying;
        velocity = Normalized(velocity) * CruiseSpeed;
    }
}

void Craft::TakeDamage(float amount, Craft* attacker) {
    // A recoiling craft takes no further hits until its recoil runs out.
    if (state == Dead || state == Recoiling) return;
    state = Recoiling;
    // Two ticks of recoil per point of damage: 10 damage gives 20 ticks.
    recoilTimer = 2.0f * amount;
    health -= amount;
    lastAttacker = attacker;
    // Below 10 health the craft is Dying instead, and the recoil timer still picks its spin.
    if (health < 10.0f) state = Dying;
}

void Craft::Die() {
    state = Dead;
    // A self-inflicted death costs the craft a point; with no attacker nobody scores.
    if (lastAttacker == this)
        score -= 1;
    else if (lastAttacker)
        lastAttacker->score += 1;
    particleSystem.EmitBurst(position);
    PlaySound(SoundExplosion, position);
}

void Craft::Spawn(Vec3 at, Vec3 direction) {
    health = 100.0f;
    energy = 100.0f;
    state = Flying;
    position = at;
    // The direction is normalized, so only CruiseSpeed sets the speed.
    velocity = Normalized(direction) * CruiseSpeed;
    PlaySound(SoundRespawn, position);
}

void Craft::AddHealth(float amount) {
    health += amount;
    if (health > 100.0f) health = 100.0f;
}

void Craft::AddEnergy(float amount) {
    energy += amount;
    if (energy > 100.0f) energy = 100.0f;
}

void Craft::TriggerPrimary(int fire) {
    if (state == Dead || !primary) return;
    // The craft is passed as owner, which the projectile hit test skips.
    if (fire)
        primary->Fire(velocity, position, up, this);
    else
        primary->Charge();
}

void Craft::TriggerSecondary(int fire) {
    if (state == Dead || !secondary) return;
    if (fire)
        secondary->Fire(velocity, position, up, this);
    else
        secondary->Charge();
}

Vec3 Craft::ShotDirection() const {
    // An infinite or NaN component, or a zero aim, falls back to the flight direction.
    const bool usable = std::isfinite(aim.x) && std::isfinite(aim.y) && std::isfinite(aim.z) && Length(aim) > 0.0f;
    return usable ? aim : Normalized(velocity);
}

void Craft::ReplaceWeapon(WeaponSlot slot, Weapon* weapon) {
    // A reference to the chosen member, so the delete and the assignment act on the slot itself;
    // the craft owns the new weapon.
    Weapon*& held = slot == PrimarySlot ? primary : secondary;
    delete held;
    held = weapon;
}
