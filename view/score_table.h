#pragma once

#include <functional>

struct SimState;
struct View;

// The table of places that the standings and the scoreboard show, drawn on the plane
// z = -1 centred across the view: a row of headings, then one row per craft in use in rank
// order (equal scores in the rank table's order, as the display's place) with its place,
// its name (CraftName), score, kills and deaths, and in a network game the round trip to
// each other person's machine in ms; the viewed craft's row marked. More craft than fit
// stand closer. The table is drawn at the display's font height, or smaller where it would
// take more than its share of the picture's width (the standings may take it all; the
// scoreboard, over a round in play, four fifths); one that would need less than half the
// display's height for that (the longest names, the round trip column) takes up to the
// picture's whole width instead.
class ScoreTable {
public:
    // The width of a text on the plane z = -1.
    using Measure = std::function<float(const char*)>;

    // Lays the table out for this window's picture, in `share` of its width at most,
    // measured as it is drawn. Replaces the current model-view matrix.
    ScoreTable(const SimState& s, const View& v, float share = 1.0f);
    // Lays the table out with `measure`, to be drawn with the display's font.
    ScoreTable(const SimState& s, const View& v, const Measure& measure);

    // The font height the table takes in `share` of the width of a picture `pictureHeight`
    // pixels high (4:3), as above.
    static int FontHeightIn(const SimState& s, const View& v, int pictureHeight, float share = 1.0f);

    float Width() const { return width; }
    // The baseline of the lowest row when the headings stand at `headingY`.
    float LastRowY(float headingY) const;
    // Draws the headings at `headingY` and the rows under them, over what is there, in the
    // current blending and depth state. Replaces the current model-view matrix.
    void Draw(float headingY) const;

private:
    void Layout(const Measure& measure);

    const SimState& s;
    const View& v;
    unsigned int lists = 0;  // the font's display lists drawn with; 0: the display's
    int count = 0;           // rows
    float step = 0.0f;
    bool roundTrips = false;  // the ms column is shown
    float placeWidth = 0.0f;
    float nameWidth = 0.0f;
    float numberWidths[4] = {};  // of each number column, with the gap before it
    float width = 0.0f;
};
