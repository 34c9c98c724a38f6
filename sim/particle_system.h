#pragma once

#include <cstdint>
#include <vector>

#include "sim/vec3.h"

struct SimRandom;

// Which of the particles' three textures a particle is drawn with. The particle keeps the
// choice, not the texture, so that it means the same on every machine, with or without a
// window.
enum ParticleTexture : std::int32_t { ParticleP1 = 0, ParticleP3 = 1, ParticleP2 = 2 };

// The most particles alive at once: a spawn adds the 1001st, not the 1002nd.
constexpr int MaxParticles = 1001;

// One short-lived effect quad: it moves at a constant velocity and shrinks and fades
// linearly over its life.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    Vec3 color;      // red, green, blue
    Vec3 startSize;  // half-width and half-height at birth
    Vec3 size;       // current half-width and half-height
    ParticleTexture texture = ParticleP1;
    float life = 0.0f;  // ticks left; removed once below 0
    float maxLife = 0.0f;
};

// The game's effects: bursts, exhaust and trails. The bursts draw their directions from
// the game's random sequence.
class ParticleSystem {
public:
    // Adds one particle unless 1001 are alive.
    void Spawn(Vec3 position, Vec3 velocity, Vec3 color, Vec3 size, ParticleTexture texture, float life);
    // Ten fast particles in random directions.
    void EmitBurst(SimRandom& random, Vec3 position);
    // Ten slow particles in random directions.
    void EmitDriftBurst(SimRandom& random, Vec3 position);
    // One exhaust particle sized and coloured by the speed; scales velocity by 0.1 in place.
    void EmitSpeedTrail(Vec3 position, Vec3& velocity);
    // One trail particle; scales velocity by 0.1 in place.
    void EmitTrail(Vec3 position, Vec3& velocity);
    // Advances every particle by one tick and removes the expired ones.
    void Update();
    void Clear() { particles.clear(); }

    std::vector<Particle> particles;  // in spawn order
};
