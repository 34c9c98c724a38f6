#pragma once

#include <string>
#include <vector>

struct SimState;

// The standings screen shown over the world while the round is over: the title, who won
// (or that the host forfeited), the table of places (ScoreTable: each craft's name, score,
// kills and deaths) and how the next round comes. While the menu is open only
// the title and the winner are shown, above the menu's buttons. Draws nothing in the other
// game states.
void DrawStandings(const SimState& s);

// Set while a replay is shown in the window: the lines the standings say in place of how
// the next round comes, the replay's own tag (how far it has played, how it runs, or that
// it is over and how to leave it), which stands there instead of at the top left while
// the round is over.
struct ReplayPrompt {
    bool shown = false;
    std::vector<std::string> lines;
};
extern ReplayPrompt replayPrompt;

// Who won the round that is over, each craft named as nobody's own (PlainCraftName):
// "Craft 3 wins", "Ann wins", or "Craft 1 forfeited" for a round given up.
std::string RoundResult(const SimState& s);
