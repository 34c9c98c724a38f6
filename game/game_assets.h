#pragma once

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

extern MeshModel* bombModel;
extern MeshModel* missileModel;
extern unsigned int bombTexture;
extern unsigned int missileTexture;
