/*
 * Keeps a capped list of particles that the tick spawns and advances. The emitters differ only in
 * speed, colour, size, texture and life. The two bursts take their directions from the shared
 * SimRandom, so each Next call here moves the game's random sequence.
 */
#include "sim/particle_system.h"

#include "sim/sim_random.h"

namespace {

// A random offset from -127 to 128.
float R(SimRandom& random) { return static_cast<float>((random.Next() & 255) - 127); }

// A random direction vector, each component from -1 to 128/127; z is drawn first.
Vec3 RandomSpread(SimRandom& random) {
    // Draws run z, y, x; reordering these lines changes every direction a given random sequence
    // yields.
    const float c = R(random);
    const float b = R(random);
    const float a = R(random);
    return Vec3(a / 127.0f, b / 127.0f, c / 127.0f);
}
}  // namespace

void ParticleSystem::Spawn(Vec3 position, Vec3 velocity, Vec3 color, Vec3 size, ParticleTexture texture, float life) {
    if (particles.size() >= MaxParticles) return;
    Particle p;
    p.position = position;
    p.velocity = velocity;
    p.color = color;
    p.startSize = size;
    p.size = size;
    p.texture = texture;
    p.life = life;
    p.maxLife = life;
    particles.push_back(p);
}

void ParticleSystem::EmitBurst(SimRandom& random, Vec3 position) {
    for (int i = 0; i < 10; ++i) {
        // Normalised, so every burst particle moves 0.2 a tick, 20 units over its 100-tick life.
        const Vec3 velocity = Normalized(RandomSpread(random)) * 0.2f;
        Spawn(position, velocity, Vec3(0.7f, 0.2f, 0.1f), Vec3(20.0f, 20.0f, 0.0f), ParticleP1, 100.0f);
    }
}

void ParticleSystem::EmitDriftBurst(SimRandom& random, Vec3 position) {
    for (int i = 0; i < 10; ++i) {
        const Vec3 d = RandomSpread(random);
        // Each particle takes four draws: three for the direction, then this one for its speed
        // factor n / 50.
        const int n = random.Next() % 5;
        Spawn(position, d * (n / 50.0f), Vec3(0.4f, 0.6f, 0.4f), Vec3(5.0f, 5.0f, 0.0f), ParticleP3, 200.0f);
    }
}

void ParticleSystem::EmitSpeedTrail(Vec3 position, Vec3& velocity) {
    const float k = 4.0f * Length(velocity);
    velocity *= 0.1f;
    Spawn(position, velocity, Vec3(0.1f * k, 0.4f / k, 0.7f), Vec3(k, k, 0.0f), ParticleP3, 20.0f);
}

void ParticleSystem::EmitTrail(Vec3 position, Vec3& velocity) {
    velocity *= 0.1f;
    Spawn(position, velocity, Vec3(0.4f, 0.6f, 0.2f), Vec3(5.0f, 5.0f, 0.0f), ParticleP3, 20.0f);
}

void ParticleSystem::Update() {
    // The list closes up behind the expired particles, in their order.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles.size(); ++i) {
        Particle& p = particles[i];
        // A particle spawned with life 20 moves on 21 updates, with life 20 down to 0 at this
        // check, and the 22nd update drops it.
        if (p.life < 0.0f) continue;
        p.position += p.velocity;
        p.life -= 1.0f;
        p.size = p.startSize * (p.life / p.maxLife);
        if (kept != i) particles[kept] = p;
        ++kept;
    }
    particles.resize(kept);
}
