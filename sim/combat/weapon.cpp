/*
 * Turns a craft's trigger into projectiles. FireWeapon picks the path by weapon kind: the plasma
 * gun fires a side-by-side pair whose kind follows its level or a full charge, and the launchers
 * spend one round per shot. Launch appends each projectile with a fixed lifetime and radius and
 * plays its sound. ChargeWeapon counts the held ticks that FirePlasma reads and resets.
 */
#include "sim/combat/weapon.h"

#include "sim/combat/projectile.h"
#include "sim/sim_state.h"

namespace {
SoundId LaunchSound(ProjectileKind kind) {
    if (kind == BombKind) return SoundBomb;
    if (kind == MissileKind) return SoundMissile;
    if (kind == ChargedPlasma) return SoundPlasmaCharged;
    // Plasma kinds 1 to 3 pick the sound that many steps past SoundPlasma0; any other kind uses
    // SoundPlasma0 itself.
    return static_cast<SoundId>(SoundPlasma0 + (kind >= 1 && kind <= 3 ? kind : 0));
}

// Appends a new projectile, unless the most that may fly are in flight.
void Launch(SimState& s, Vec3 position, Vec3 velocity, Vec3 up, int owner, ProjectileKind kind, float damage) {
    // When the cap is reached the shot is dropped, and no sound plays.
    if (s.projectiles.size() >= MaxProjectiles) return;
    Projectile p;
    p.position = position;
    p.velocity = velocity;
    p.up = up;
    p.damage = damage;
    p.owner = owner;
    p.kind = kind;
    p.lifetime = 1000.0f;
    p.radius = 3.0f;
    s.projectiles.push_back(p);
    s.sounds.Play(LaunchSound(kind), position);
}

void FirePlasma(SimState& s, Weapon& w, int owner, Vec3 velocity, Vec3 position, Vec3 up, Vec3 direction) {
    ProjectileKind kind = 0;
    if (w.level >= 1 && w.level <= 3) kind = w.level;
    // A full charge overrides the level, and only then is the count reset; for example, 800 held
    // ticks give a ChargedPlasma pair.
    if (w.chargeCount >= 800) {
        kind = ChargedPlasma;
        w.chargeCount = 0;
    }
    const Vec3 shot = direction * 5.0f;
    // Each bolt starts 5 units to one side, across the velocity and the up vector, so the pair
    // leaves 10 units apart.
    const Vec3 side = Normalized(Cross(velocity, up)) * 5.0f;
    Launch(s, position + side, shot, up, owner, kind, 10.0f);
    Launch(s, position - side, shot, up, owner, kind, 10.0f);
}
}  // namespace

void FireWeapon(SimState& s, Weapon& w, int owner, Vec3 velocity, Vec3 position, Vec3 up, Vec3 direction) {
    switch (w.kind) {
    case PlasmaGun:
        FirePlasma(s, w, owner, velocity, position, up, direction);
        break;
    case BombLauncher:
        // Only the launchers use ammunition; the plasma path never reads it.
        if (w.ammo <= 0) return;
        --w.ammo;
        Launch(s, position, direction * 2.0f, up, owner, BombKind, 1.0f);
        break;
    case MissileLauncher:
        if (w.ammo <= 0) return;
        --w.ammo;
        Launch(s, position, direction * 2.0f, up, owner, MissileKind, 20.0f);
        break;
    case NoWeapon:
        break;
    }
}

void ChargeWeapon(Weapon& w) {
    if (w.kind == PlasmaGun) ++w.chargeCount;
}
