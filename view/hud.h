#pragma once

struct ScreenMessage;
struct SimState;
struct View;

// Draws the heads-up display of the person this machine views (View::ViewedPerson) over the
// game's scene: their screen message, their craft's velocity, score, lead, place and
// ammunition, the energy and health bars, the icons and weapon panels, the crosshair under
// the cursor and the marker of the arena's edge ahead; the names over other people's craft
// (DrawCraftNames) under it, and the scoreboard (DrawScoreboard) over it while Tab is held.
// The radar gives way to an open menu.
void DrawHud(const SimState& s, const View& v);

// The text of a screen message as the display shows it ("3", "Press fire to spawn");
// empty for none.
const char* MessageText(const ScreenMessage& message, char (&text)[32]);
