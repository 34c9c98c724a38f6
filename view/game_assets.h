#pragma once

#include "sim/combat/projectile.h"
#include "sim/game_state.h"

class MeshModel;

// How a thing of the game is drawn: a model with its texture.
struct Look {
    MeshModel* model = nullptr;
    unsigned int texture = 0;
};

// Textures and models that start-up loading reads once; a texture name of 0 or a null
// model means the file could not be loaded, and the item is drawn without it.
struct GameAssets {
    unsigned int healthIconTexture = 0;
    unsigned int energyIconTexture = 0;
    unsigned int weaponUnderlayTexture = 0;
    unsigned int crosshairTexture = 0;
    unsigned int radarTexture = 0;       // shown in Skirmish rounds
    unsigned int playerStatTexture = 0;  // loaded, not shown
    unsigned int menuPointerTexture = 0;
    // By craft number: every craft, in every round, has the one craft model.
    Look craftLooks[MaxCrafts];
    // By projectile kind: bombs and missiles; a plasma bolt has no model, only its trail.
    Look projectileLooks[ProjectileKinds];
    // The particles' textures by ParticleTexture (LoadParticleTextures).
    unsigned int particleTextures[3] = {};
};
extern GameAssets assets;
