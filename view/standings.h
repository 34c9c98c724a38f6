#pragma once

#include <string>

struct SimState;
struct View;

// The standings screen shown over the world while the round is over: the title, who won
// (or that the host forfeited), the table of places (ScoreTable: each craft's name, score,
// kills and deaths) and how the next round comes. While the menu is open only
// the title and the winner are shown, above the menu's buttons. Draws nothing in the other
// game states.
void DrawStandings(const SimState& s, const View& v);

// Who won the round that is over, each craft named as nobody's own (PlainCraftName):
// "Craft 3 wins", "Ann wins", or "Craft 1 forfeited" for a round given up.
std::string RoundResult(const SimState& s, const View& v);
