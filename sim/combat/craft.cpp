/*
 * Flies and fights one craft through a state machine (Flying, HardTurning, Maneuvering, Recoiling,
 * Dying, Dead). The steering members change velocity and up between ticks; UpdateCraft then moves
 * the craft, pulls it towards cruise speed and plays out its current state. Damage makes a craft
 * Recoiling or Dying: recoil spins it until its timer runs out, while dying spins it for one tick
 * and hands it to KillCraft once its health reaches 0. The triggers fire or charge a weapon along
 * ShotDirection, and all effects go through the SimState's particles, sounds and random generator.
 */
#include "sim/combat/craft.h"

#include <cmath>

#include "sim/sim_math.h"
#include "sim/sim_state.h"

// Indexed by the whole ticks of recoil left, modulo 8.
const float SpinTable[8] = {0.04f, 0.03f, 0.1f, 0.5f, 0.09f, 0.22f, 0.3f, 0.43f};

namespace {
constexpr float CruiseSpeed = 0.5f;

// The spin angle for the whole ticks of recoil left. The timer only runs down to just
// below 0 and is set from damage amounts, but a negative or non-finite value must not
// reach outside the table.
float SpinAngle(float recoilTimer) {
    // The negated test also catches NaN, which fails both comparisons.
    if (!(recoilTimer >= 0.0f && recoilTimer < 1.0e9f)) return SpinTable[0];
    // For example, a timer of 9.5 gives 9 % 8 = 1, so the angle is 0.03.
    return SpinTable[static_cast<long>(recoilTimer) % 8];
}
}  // namespace

void Craft::Yaw(float angle) {
    const float s = Length(velocity);
    // side is perpendicular to the heading, so the rotated direction stays unit length and the
    // speed s is kept.
    const Vec3 side = Normalized(Cross(up, velocity));
    velocity = (Normalized(velocity) * SimCos(angle) - side * SimSin(angle)) * s;
}

void Craft::Pitch(float angle) {
    const float s = Length(velocity);
    const float c = SimCos(angle);
    const float n = SimSin(angle);
    // Velocity is left at unit length here so that up is rebuilt from the new heading; the speed
    // is restored afterwards.
    velocity = Normalized(velocity) * c + Normalized(up) * n;
    up = Normalized(up) * c - Normalized(velocity) * n;
    velocity = velocity * s;
}

void Craft::HardTurn(float angle) {
    if (state != Flying) return;
    // HardTurning blocks a second hard turn until UpdateCraft resets the state. The side used
    // below is the reverse of Yaw's, so a positive angle turns the other way.
    state = HardTurning;
    const float s = Length(velocity);
    velocity = (Normalized(velocity) * SimCos(angle) -
                Normalized(Cross(velocity, up)) * SimSin(angle)) * s;
}

void Craft::Boost() {
    // Energy is spent even when the speed is already at its limit and does not change.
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

void UpdateCraft(SimState& s, int i) {
    Craft& c = s.crafts[i];
    if (c.state == Dead) return;
    if (c.state == Maneuvering) c.Maneuver(-1);

    if (c.state == Flying || c.state == HardTurning) {
        const float speed = Length(c.velocity);
        // Speeds within 0.4..0.6 are left alone; otherwise 1/20 of the gap is closed each tick, so
        // a speed of 1.0 becomes 0.975.
        if (std::fabs(speed - CruiseSpeed) > 0.1f)
            c.velocity = Normalized(c.velocity) * (speed + (CruiseSpeed - speed) / 20.0f);
    }
    if (c.state == Flying) {
        // Roll the wings back towards level.
        const Vec3 wing = Normalized(Cross(c.up, c.velocity));
        // d is the wing's height component; rotating up by -0.1 d levels the wings gradually.
        const float d = Dot(Vec3(0.0f, 1.0f, 0.0f), wing);
        if (std::fabs(d) > 0.0f) {
            const float theta = -0.1f * d;
            c.up = Normalized(c.up) * SimCos(theta) - wing * SimSin(theta);
        }
    }
    if (c.state == Dying) {
        c.Spin();
        c.health -= 0.01f;
        if (c.health <= 0.0f) KillCraft(s, i);
    }
    if (c.state == Recoiling) {
        c.Spin();
        c.recoilTimer -= 1.0f;
        // The timer starts at twice the damage, so a hit of 5 recoils for 10 ticks.
        if (c.recoilTimer <= 0.0f) c.state = Flying;
    }
    // Ends a hard turn, and a dying craft that has survived its spin flies on.
    if (c.state != Dead && c.state != Maneuvering && c.state != Recoiling) c.state = Flying;

    c.position += c.velocity;
    // At 0.05 a tick, refilling from empty takes 2000 ticks.
    if (c.energy < 100.0f) c.energy += 0.05f;

    Vec3 exhaust = c.velocity * -1.0f;
    // The exhaust appears one up-vector above the craft and 5 units behind it.
    s.particles.EmitSpeedTrail(c.position + c.up - Normalized(c.velocity) * 5.0f, exhaust);
}

void Craft::Maneuver(int kind) {
    // Cancelling a hard turn first lets a maneuver start on the same tick as one.
    if (state == HardTurning) state = Flying;
    if (kind != -1) {
        // Only the five known maneuvers start; any other would never end.
        if (state != Flying || kind < 0 || kind > 4) return;
        maneuverStep = 0.0f;
        startVelocity = Normalized(velocity);
        startUp = Normalized(up);
        state = Maneuvering;
        maneuverKind = kind;
    }
    // A maneuver that has just started takes its first step at once.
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
        // The step stops at 91, so the last angle is 90 × 2 = 180 degrees (kind 1 goes to -180);
        // kind 4 stops at 181, giving 360 degrees.
        velocity = startVelocity * SimCos(theta) + startUp * SimSin(theta);
        up = startUp * SimCos(theta) - startVelocity * SimSin(theta);
        // Loops fly at 0.4, and the end of the maneuver restores cruise speed.
        velocity = Normalized(velocity) * 0.4f;
        maneuverStep += maneuverKind == 1 ? -1.0f : 1.0f;
        end = maneuverKind == 4 ? 181.0f : 91.0f;
        break;
    }
    case 2:
    case 3: {
        // Rolls: the angle grows by a tenth of a degree per step and accumulates on up.
        const float theta = n * 0.2f * 0.017453298f * 0.5f;
        // Kind 3 applies n = 0..72, which adds up to 0.1 × 2628 = 262.8 degrees; kind 2 turns the
        // same amount the other way.
        up = Normalized(up) * SimCos(theta) - Normalized(Cross(up, velocity)) * SimSin(theta);
        maneuverStep += maneuverKind == 3 ? 1.0f : -1.0f;
        end = 73.0f;
        break;
    }
    default:
        break;
    }
    // The step moves by whole ±1 from 0, so the exact float comparison does meet the end.
    if (std::fabs(maneuverStep) == end) {
        state = Flying;
        velocity = Normalized(velocity) * CruiseSpeed;
    }
}

void Craft::TakeDamage(float amount, std::int32_t attacker) {
    // A recoiling craft takes no further damage until its recoil ends; a dying one still does.
    if (state == Dead || state == Recoiling) return;
    state = Recoiling;
    recoilTimer = 2.0f * amount;
    health -= amount;
    lastAttacker = attacker;
    // A dying craft is killed at its next update if health is at or below 0.01; otherwise it flies
    // on.
    if (health < 10.0f) state = Dying;
}

void KillCraft(SimState& s, int i) {
    Craft& c = s.crafts[i];
    c.state = Dead;
    ++c.deaths;
    // A self-inflicted death costs a point; with no attacker (-1) nobody scores.
    if (c.lastAttacker == i) {
        c.score -= 1;
    } else if (c.lastAttacker >= 0) {
        s.crafts[c.lastAttacker].score += 1;
        ++s.crafts[c.lastAttacker].kills;
    }
    s.particles.EmitBurst(s.random, c.position);
    s.sounds.Play(SoundExplosion, c.position);
}

void SpawnCraft(SimState& s, int i, Vec3 at, Vec3 direction) {
    Craft& c = s.crafts[i];
    // Up, weapons, score and lastAttacker are left as they were.
    c.health = 100.0f;
    c.energy = 100.0f;
    c.state = Flying;
    c.position = at;
    c.velocity = Normalized(direction) * CruiseSpeed;
    s.sounds.Play(SoundRespawn, c.position);
}

void Craft::AddHealth(float amount) {
    health += amount;
    if (health > 100.0f) health = 100.0f;
}

void Craft::AddEnergy(float amount) {
    energy += amount;
    if (energy > 100.0f) energy = 100.0f;
}

namespace {
void Trigger(SimState& s, int i, Weapon& w, int fire) {
    const Craft& c = s.crafts[i];
    if (c.state == Dead || w.kind == NoWeapon) return;
    if (fire)
        FireWeapon(s, w, i, c.velocity, c.position, c.up, c.ShotDirection());
    else
        ChargeWeapon(w);
}
}  // namespace

void TriggerPrimary(SimState& s, int i, int fire) { Trigger(s, i, s.crafts[i].primary, fire); }

void TriggerSecondary(SimState& s, int i, int fire) { Trigger(s, i, s.crafts[i].secondary, fire); }

Vec3 Craft::ShotDirection() const {
    // An aim that is zero, infinite or NaN falls back to the heading.
    const bool usable = std::isfinite(aim.x) && std::isfinite(aim.y) && std::isfinite(aim.z) && Length(aim) > 0.0f;
    return usable ? aim : Normalized(velocity);
}
