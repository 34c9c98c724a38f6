#pragma once

// Draws one frame of the game into the current back buffer: the lit craft, terrain and
// sky, bombs and missiles, power-up markers, particles, the display and the menu on top.
void DrawFrame();

// Sets the model-view matrix to the camera's view.
void ApplyCamera();
