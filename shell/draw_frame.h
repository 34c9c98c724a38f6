#pragma once

// Draws one frame of the game into the current back buffer.
void DrawFrame();
