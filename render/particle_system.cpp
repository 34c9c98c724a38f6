/*
 * Keeps a capped list of heap-allocated particles and the emitters that add them. Update moves
 * each particle once per call and shrinks it with its remaining life; Update and Clear delete
 * every particle they remove.
 */
#include "render/particle_system.h"

#include "platform/random.h"

ParticleSystem particleSystem;

namespace {

// A random offset from -127 to 128.
float R() { return static_cast<float>((Random() & 255) - 127); }

// A random direction vector, each component from -1 to 128/127; z is drawn first.
Vec3 RandomSpread() {
    const float c = R();
    const float b = R();
    const float a = R();
    return Vec3(a / 127.0f, b / 127.0f, c / 127.0f);
}

Particle* At(EntityList& list, int i) { return static_cast<Particle*>(list.Get(i)); }
}  // namespace

void ParticleSystem::Spawn(Vec3 position, Vec3 velocity, Vec3 color, Vec3 size, ParticleTexture texture, float life) {
    // At the cap a new particle is dropped, not put in place of an old one.
    if (particles.count >= MaxParticles) return;
    Particle* p = new Particle;
    p->position = position;
    p->velocity = velocity;
    p->color = color;
    p->startSize = size;
    p->size = size;
    p->texture = texture;
    p->life = life;
    p->maxLife = life;
    particles.Append(p);
}

void ParticleSystem::EmitBurst(Vec3 position) {
    for (int i = 0; i < 10; ++i) {
        const Vec3 velocity = Normalized(RandomSpread()) * 0.2f;
        Spawn(position, velocity, Vec3(0.7f, 0.2f, 0.1f), Vec3(20.0f, 20.0f, 0.0f), ParticleP1, 100.0f);
    }
}

void ParticleSystem::EmitDriftBurst(Vec3 position) {
    for (int i = 0; i < 10; ++i) {
        const Vec3 d = RandomSpread();
        // n from 0 to 4 scales the speed from 0 to 0.08 times the spread, so some particles stand
        // still.
        const int n = Random() % 5;
        Spawn(position, d * (n / 50.0f), Vec3(0.4f, 0.6f, 0.4f), Vec3(5.0f, 5.0f, 0.0f), ParticleP3, 200.0f);
    }
}

void ParticleSystem::EmitSpeedTrail(Vec3 position, Vec3& velocity) {
    // The caller's velocity is cut to a tenth in place. Example: speed 2 gives k = 8, colour (0.8,
    // 0.05, 0.7) and an 8 by 8 quad.
    const float k = 4.0f * Length(velocity);
    velocity *= 0.1f;
    Spawn(position, velocity, Vec3(0.1f * k, 0.4f / k, 0.7f), Vec3(k, k, 0.0f), ParticleP3, 20.0f);
}

void ParticleSystem::EmitTrail(Vec3 position, Vec3& velocity) {
    velocity *= 0.1f;
    Spawn(position, velocity, Vec3(0.4f, 0.6f, 0.2f), Vec3(5.0f, 5.0f, 0.0f), ParticleP3, 20.0f);
}

void ParticleSystem::Update() {
    for (int i = 0; i < particles.count;) {
        Particle* p = At(particles, i);
        // i stays put after a removal because the next particle moves into its place. A particle
        // of life 20 moves 21 times, down to life -1, and is deleted on the next call.
        if (p->life < 0.0f) {
            delete p;
            particles.Remove(i);
            continue;
        }
        p->position += p->velocity;
        p->life -= 1.0f;
        // Size falls linearly with life: at 10 of 20 it is half the start size.
        p->size = p->startSize * (p->life / p->maxLife);
        ++i;
    }
}

void ParticleSystem::Clear() {
    while (particles.count > 0) {
        // Taking from the back deletes each particle exactly once.
        delete At(particles, particles.count - 1);
        particles.Remove(particles.count - 1);
    }
}
