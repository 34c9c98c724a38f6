#pragma once

#include "sim/combat/projectile.h"
#include "sim/game_state.h"

class MeshModel;

// Textures and models that start-up loading reads once; a texture name of 0 or a null
// model means the file could not be loaded, and the item is drawn without it.
extern unsigned int healthIconTexture;
extern unsigned int energyIconTexture;
extern unsigned int weaponUnderlayTexture;
extern unsigned int crosshairTexture;
extern unsigned int radarTexture;       // shown in Skirmish rounds
extern unsigned int playerStatTexture;  // loaded, not shown
extern unsigned int menuPointerTexture;

// How a thing of the game is drawn: a model with its texture.
struct Look {
    MeshModel* model = nullptr;
    unsigned int texture = 0;
};
// By craft number: every craft, in every round, has the one craft model.
extern Look craftLooks[MaxCrafts];
// By projectile kind: bombs and missiles; a plasma bolt has no model, only its trail.
extern Look projectileLooks[ProjectileKinds];
