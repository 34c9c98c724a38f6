#pragma once

// The largest load the game allows, for the benchmarks: 32 craft that cannot die, 33
// power-ups and 200 projectiles out of their reach, and the particle list at its cap, over
// a 257 x 257 terrain, in play.

#include "tests/combat/sim_harness.h"
#include "tests/terrain/terrain_fixture.h"

// mode: 0 Classic (one pilot following a craft), 1 Skirmish (every craft but the player's
// flown by a fighting pilot).
inline void FullLoad(int mode) {
    ResetSimulation();
    testterrain::BuildHillyLevel(simLevel);
    sim.cruiseHeight = 70.0f;
    PlaceCrafts(MaxCrafts);
    sim.pilot.Bind(1);
    sim.roundRules.mode = mode;
    StartSkirmishRound(sim);
    sim.gameState = Playing;
    // Craft that cannot die keep the load the same however long the run.
    for (int i = 0; i < sim.craftCount; ++i) sim.crafts[i].health = 1.0e9f;
    // Power-ups and shots out of the craft's reach: every test is made, none succeeds.
    for (int i = 0; i < MaxPowerUps; ++i) sim.powerUps.push_back(PowerUp{Vec3(i * 20.0f - 330.0f, 400.0f, 0.0f), 0});
    for (int i = 0; i < 200; ++i) {
        Projectile p;
        p.position = Vec3(i * 5.0f - 500.0f, 500.0f, 300.0f);
        p.velocity = Vec3(0.0f, 0.0f, 0.0f);
        p.kind = i % 7;
        p.damage = 10.0f;
        p.lifetime = 1.0e9f;
        p.radius = 3.0f;
        sim.projectiles.push_back(p);
    }
    while (int(sim.particles.particles.size()) <= 1000) sim.particles.EmitBurst(sim.random, Vec3());
}

