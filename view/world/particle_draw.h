#pragma once

struct Camera;
struct LoadResult;
struct SimState;

// Loads the particles' three textures, stopping at the first that cannot be loaded.
LoadResult LoadParticleTextures();
// Draws the game's particles as quads facing `camera`, this machine's, added onto the
// picture.
void DrawParticles(const SimState& s, const Camera& camera);
