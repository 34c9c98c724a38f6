#pragma once

struct Camera;
#include <string>
struct SimState;

// Loads the particles' three textures, stopping at the first that cannot be loaded: then
// false, with `error` naming it.
bool LoadParticleTextures(std::string& error);
// Draws the game's particles as quads facing `camera`, this machine's, added onto the
// picture.
void DrawParticles(const SimState& s, const Camera& camera);
