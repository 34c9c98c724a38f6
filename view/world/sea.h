#pragma once

class Terrain;

// The sea around the terrain: a flat ring from well under the terrain out to the sky box's
// walls, a little above the lowest point of the terrain's drawn rim, so the land's edge
// runs into water and the view past it reaches the horizon instead of the box's floor.
// It is drawn in the sky's own images: each quarter of the ring shows the wall beyond it,
// projected from a point high over the centre (a third of the box's half-size above the
// water), where the sky art paints the sea below its horizon. Issued into the display list being compiled (the sky box's).
void DrawSea(const Terrain& terrain);

// The sea's height for a terrain.
float SeaLevel(const Terrain& terrain);
