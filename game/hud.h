#pragma once

// Draws the heads-up display of the person this machine views (ViewedPerson) over the
// scene: their screen message, their craft's velocity, score, lead, place and ammunition,
// the energy and health bars, the icons and weapon panels, the crosshair under the cursor
// and the marker of the arena's edge ahead.
void DrawHud();
