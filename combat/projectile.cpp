#include "combat/projectile.h"

#include "combat/craft.h"
#include "game/game_state.h"
#include "game/sound_events.h"
#include "render/particle_system.h"
#include "terrain/terrain.h"

EntityList ProjectileList;

namespace {
// Frees the shots still in flight when the program ends, before the list itself goes.
struct ReleaseAtExit {
    ~ReleaseAtExit() { ClearProjectiles(); }
} releaseAtExit;
}  // namespace

namespace {
Projectile* At(int i) { return static_cast<Projectile*>(ProjectileList.Get(i)); }

void RemoveAt(int i) {
    delete At(i);
    ProjectileList.Remove(i);
}

// The first live craft, other than the owner, that the projectile touches this tick.
Craft* CraftHitBy(const Projectile& p) {
    for (int c = 0; c < craftCount; ++c) {
        Craft& craft = crafts[c];
        if (craft.IsDead() || &craft == p.owner) continue;
        if (SpheresTouchAfterStep(craft.position, craft.velocity, craft.radius, p.position, p.velocity, p.radius))
            return &craft;
    }
    return nullptr;
}
}  // namespace

float ProjectileStep(Projectile& p) {
    if (p.lifetime <= 0.0f) return 0.0f;
    p.position += p.velocity;
    p.lifetime -= 1.0f;
    if (p.kind >= 0 && p.kind <= ChargedPlasma) {
        Vec3 trail = p.velocity * -1.0f;
        particleSystem.EmitTrail(p.position, trail);
    }
    return p.lifetime;
}

void Explode(const Projectile& p) {
    if (p.kind >= 0 && p.kind <= ChargedPlasma) {
        particleSystem.EmitDriftBurst(p.position);
        PlaySound(SoundBurst, p.position);
    } else {
        particleSystem.EmitBurst(p.position);
        PlaySound(SoundExplosion, p.position);
    }
}

void ProjectilePass() {
    // Hits: the list closes up on removal, so every projectile is tested once.
    for (int i = 0; i < ProjectileList.count;) {
        Projectile* p = At(i);
        if (terrain.TouchesGround(p->position, p->radius)) {
            Explode(*p);
            RemoveAt(i);
            continue;
        }
        if (Craft* hit = CraftHitBy(*p)) {
            hit->TakeDamage(p->damage, p->owner);
            PlayCraftSound(SoundHit, SoundHitPlayer, hit->position, static_cast<int>(hit - crafts));
            Explode(*p);
            RemoveAt(i);
            continue;
        }
        ++i;
    }
    // Range and move. A projectile whose lifetime has run out is retired quietly, as one
    // that has left the arena; otherwise it would hang where it stopped for ever.
    const float range = 2.0f * terrain.radius;
    for (int k = 0; k < ProjectileList.count;) {
        Projectile* p = At(k);
        if (Length(p->position) > range || p->lifetime <= 0.0f) {
            RemoveAt(k);
            continue;
        }
        ProjectileStep(*p);
        ++k;
    }
}

void ClearProjectiles() {
    while (ProjectileList.count > 0) RemoveAt(ProjectileList.count - 1);
}
