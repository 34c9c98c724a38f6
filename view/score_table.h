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
// not fit across the picture (long names, the round trip column).
class ScoreTable {
public:
    // The width of a text on the plane z = -1.
    using Measure = std::function<float(const char*)>;

    // Lays the table out for this window's picture, measured as it is drawn. Replaces the
    // current model-view matrix.
    ScoreTable(const SimState& s, const View& v);
    // Lays the table out with `measure`, to be drawn with the display's font.
    ScoreTable(const SimState& s, const View& v, const Measure& measure);

    // The font height the table takes in a picture `pictureHeight` pixels high (4:3): the
    // display's, or the largest smaller one at which it fits across the picture.
    static int FontHeightIn(const SimState& s, const View& v, int pictureHeight);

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
