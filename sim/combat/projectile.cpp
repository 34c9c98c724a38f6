#include "sim/combat/projectile.h"

#include "sim/sim_state.h"

namespace {
// The first live craft, other than the owner, that the projectile touches this tick; -1
// for none.
int CraftHitBy(const SimState& s, const Projectile& p) {
    for (int c = 0; c < s.craftCount; ++c) {
        const Craft& craft = s.crafts[c];
        if (craft.IsDead() || c == p.owner) continue;
        if (SpheresTouchAfterStep(craft.position, craft.velocity, craft.radius, p.position, p.velocity, p.radius))
            return c;
    }
    return -1;
}
}  // namespace

float ProjectileStep(SimState& s, Projectile& p) {
    if (p.lifetime <= 0.0f) return 0.0f;
    p.position += p.velocity;
    p.lifetime -= 1.0f;
    if (p.kind >= 0 && p.kind <= ChargedPlasma) {
        Vec3 trail = p.velocity * -1.0f;
        s.particles.EmitTrail(p.position, trail);
    }
    return p.lifetime;
}

void Explode(SimState& s, const Projectile& p) {
    if (p.kind >= 0 && p.kind <= ChargedPlasma) {
        s.particles.EmitDriftBurst(s.random, p.position);
        s.sounds.Play(SoundBurst, p.position);
    } else {
        s.particles.EmitBurst(s.random, p.position);
        s.sounds.Play(SoundExplosion, p.position);
    }
}

void ProjectilePass(SimState& s) {
    std::vector<Projectile>& list = s.projectiles;
    // Hits: the list closes up behind the projectiles that go, in their order, so every
    // projectile is tested once.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Projectile& p = list[i];
        if (s.level->TouchesGround(p.position, p.radius)) {
            Explode(s, p);
            continue;
        }
        if (const int hit = CraftHitBy(s, p); hit >= 0) {
            Craft& craft = s.crafts[hit];
            craft.TakeDamage(p.damage, p.owner);
            s.sounds.PlayCraft(SoundHit, SoundHitPlayer, craft.position, hit);
            Explode(s, p);
            continue;
        }
        if (kept != i) list[kept] = p;
        ++kept;
    }
    list.resize(kept);
    // Range and move. A projectile whose lifetime has run out is retired quietly, as one
    // that has left the arena; otherwise it would hang where it stopped for ever.
    const float range = 2.0f * s.level->radius;
    kept = 0;
    for (std::size_t k = 0; k < list.size(); ++k) {
        Projectile& p = list[k];
        if (Length(p.position) > range || p.lifetime <= 0.0f) continue;
        ProjectileStep(s, p);
        if (kept != k) list[kept] = p;
        ++kept;
    }
    list.resize(kept);
}
