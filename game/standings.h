#pragma once

// The standings screen shown over the world while the round is over: the title, who won
// (or that the player forfeited), one row per craft in use in rank order with its place,
// name and kills, the player's row marked, and how to go on. While the menu is open only
// the title and the winner are shown, above the menu's buttons. Draws nothing in the other
// game states.
void DrawStandings();
