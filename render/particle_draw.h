#pragma once

struct SimState;

// The particles' textures by ParticleTexture, 0 where one could not be loaded.
extern unsigned int particleTextures[3];

// Loads the particles' three textures; false at the first that cannot be loaded.
bool LoadParticleTextures();
// Draws the game's particles as quads facing this machine's camera, added onto the picture.
void DrawParticles(const SimState& s);
