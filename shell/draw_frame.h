#pragma once

struct SimState;
struct View;

// Draws one frame of the game into the current back buffer: the lit craft, terrain and
// sky, bombs and missiles, power-up markers, particles, the display and the menu on top.
void DrawFrame(const SimState& s, const View& v);

// Sets the model-view matrix to the view this machine shows of the game.
void ApplyCamera(const SimState& s, const View& v);
