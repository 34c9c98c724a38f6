/*
 * Fires the three weapon kinds by appending projectiles to ProjectileList through Launch, which
 * fills each projectile and plays a sound chosen by its kind. Plasma fires a pair of bolts side by
 * side, its charge deciding the kind; bombs and missiles spend one round per shot. Every shot
 * travels along the owner's ShotDirection.
 */
#include "combat/weapon.h"

#include <new>

#include "combat/projectile.h"
#include "combat/craft.h"
#include "game/sound_events.h"

namespace {
SoundId LaunchSound(ProjectileKind kind) {
    if (kind == BombKind) return SoundBomb;
    if (kind == MissileKind) return SoundMissile;
    if (kind == ChargedPlasma) return SoundPlasmaCharged;
    // Plasma kinds 1 to 3 pick the sounds following SoundPlasma0; any other kind uses SoundPlasma0
    // itself.
    return static_cast<SoundId>(SoundPlasma0 + (kind >= 1 && kind <= 3 ? kind : 0));
}

// Appends a new projectile; when none can be allocated, or the most that may fly are in
// flight, nothing is added.
void Launch(Vec3 position, Vec3 velocity, Vec3 up, Craft* owner, ProjectileKind kind, float damage) {
    // At the cap a shot is dropped silently, with no sound.
    if (ProjectileList.count >= MaxProjectiles) return;
    Projectile* p = new (std::nothrow) Projectile;
    if (!p) return;
    p->position = position;
    p->velocity = velocity;
    p->up = up;
    p->damage = damage;
    p->owner = owner;
    p->kind = kind;
    // Lifetime counts ticks; ProjectilePass retires a projectile once it reaches 0.
    p->lifetime = 1000.0f;
    p->radius = 3.0f;
    ProjectileList.Append(p);
    PlaySound(LaunchSound(kind), position);
}
}  // namespace

void PlasmaWeapon::Fire(Vec3 velocity, Vec3 position, Vec3 up, Craft* owner) {
    ProjectileKind kind = 0;
    if (level >= 1 && level <= 3) kind = level;
    // 800 or more held ticks make this pair charged and start the count again.
    if (chargeCount >= 800) {
        kind = ChargedPlasma;
        chargeCount = 0;
    }
    const Vec3 shot = owner->ShotDirection() * 5.0f;
    // The bolts start 5 units to either side of the craft.
    const Vec3 side = Normalized(Cross(velocity, up)) * 5.0f;
    Launch(position + side, shot, up, owner, kind, 10.0f);
    Launch(position - side, shot, up, owner, kind, 10.0f);
}

void BombWeapon::Fire(Vec3, Vec3 position, Vec3 up, Craft* owner) {
    if (ammo <= 0) return;
    --ammo;
    Launch(position, owner->ShotDirection() * 2.0f, up, owner, BombKind, 1.0f);
}

void MissileWeapon::Fire(Vec3, Vec3 position, Vec3 up, Craft* owner) {
    if (ammo <= 0) return;
    --ammo;
    Launch(position, owner->ShotDirection() * 2.0f, up, owner, MissileKind, 20.0f);
}
