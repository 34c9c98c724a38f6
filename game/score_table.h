#pragma once

#include <string>

struct SimState;

// The table of places that the standings and the scoreboard show, drawn on the plane
// z = -1 centred across the view: a row of headings, then one row per craft in use in rank
// order (equal scores in the rank table's order, as the display's place) with its place,
// its name (CraftName), score, kills and deaths, and in a network game each other person's
// round trip in ms; the viewed craft's row marked. More craft than fit stand closer.
class ScoreTable {
public:
    // Measures the columns for the game as it stands. Replaces the current model-view
    // matrix.
    explicit ScoreTable(const SimState& s);

    float Width() const { return width; }
    // The baseline of the lowest row when the headings stand at `headingY`.
    float LastRowY(float headingY) const;
    // Draws the headings at `headingY` and the rows under them, over what is there, in the
    // current blending and depth state.
    void Draw(float headingY) const;

private:
    const SimState& s;
    int count = 0;  // rows
    float step = 0.0f;
    bool roundTrips = false;  // the ms column is shown
    float nameWidth = 0.0f;
    float numberWidth = 0.0f;  // of each number column
    float width = 0.0f;
};
