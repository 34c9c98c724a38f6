#pragma once

#include "input/input_subsystem.h"

struct SimState;
struct View;

// The scoreboard: while Tab is held during a round, with the menu closed, the table of
// places (ScoreTable) stands over the picture under the title "Scores". Tab is a fixed
// key, not one of the bindings. Once the round is over the standings show the table, and
// the scoreboard draws nothing.
constexpr KeyCode ScoreboardKey = 15;  // Tab

// Whether the scoreboard is drawn over this game now.
bool ScoreboardShown(const SimState& s);
void DrawScoreboard(const SimState& s, const View& v);
