#pragma once

struct ScreenMessage;
struct SimState;

// Draws the heads-up display of the person this machine views (ViewedPerson) over the
// game's scene: their screen message, their craft's velocity, score, lead, place and
// ammunition, the energy and health bars, the icons and weapon panels, the crosshair under
// the cursor and the marker of the arena's edge ahead; the names over other people's craft
// (DrawCraftNames) under it, and the scoreboard (DrawScoreboard) over it while Tab is held.
// The radar gives way to an open menu.
void DrawHud(const SimState& s);

// The text of a screen message as the display shows it ("3", "Press fire to spawn");
// empty for none.
const char* MessageText(const ScreenMessage& message, char (&text)[32]);

// Where the crosshair stands: this machine's pointer (false), or the pointer of the person
// viewed as their records gave it to the simulation (true: a replay shows the recorded
// pointer while this machine's own drives only the menu).
extern bool crosshairFollowsRecords;

// Set while the picture holds (a replay paused or over): the bars' pulse holds with it.
extern bool hudHeld;
