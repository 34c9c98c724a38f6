#pragma once

struct SimState;

// The standings screen shown over the world while the round is over: the title, who won
// (or that the host forfeited), one row per craft in use in rank order with its place,
// name (CraftName: "You", a person's name, "Craft N") and kills, the viewed person's row
// marked, and how the next round comes. While the menu is open only
// the title and the winner are shown, above the menu's buttons. Draws nothing in the other
// game states.
void DrawStandings(const SimState& s);
