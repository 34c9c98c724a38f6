#pragma once

#include <string>
#include <vector>

struct SimState;

// The standings screen shown over the world while the round is over: the title, who won
// (or that the host forfeited), the table of places (ScoreTable: each craft's name, score,
// kills and deaths) and how the next round comes. While the menu is open only
// the title and the winner are shown, above the menu's buttons. Draws nothing in the other
// game states, but for the end of a replay (ReplayPrompt).
void DrawStandings(const SimState& s);

// Set while a replay is shown in the window: what the standings say in place of how the
// next round comes. Nothing while it plays, since its rounds come as they were played; at
// its end, that it is over (and why, when the file stopped it) and how to leave it, shown
// on a panel of its own at the top when no round is over then.
struct ReplayPrompt {
    bool shown = false;
    std::vector<std::string> lines;
};
extern ReplayPrompt replayPrompt;

// Who won the round that is over, each craft named as nobody's own (PlainCraftName):
// "Craft 3 wins", "Ann wins", or "Craft 1 forfeited" for a round given up.
std::string RoundResult(const SimState& s);
