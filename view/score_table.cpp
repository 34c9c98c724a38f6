/*
 * Lays out and draws the table of places. Layout measures the place, name and number columns with
 * a Measure, and Draw walks the rank table, placing each row from those widths. The constructor
 * that takes a View first picks a font height with FontHeightIn, which lays out trial tables at
 * smaller heights until one fits across the picture. It then lays the table out with TextWidth
 * under that height's display lists. FontLists swaps the global FontListBase for one scope, so
 * layout and drawing use the same lists.
 */
#include "view/score_table.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "program/view.h"
#include "view/game_font.h"
#include "view/overlay.h"
#include "view/person_names.h"
#include "sim/sim_state.h"
#include "view/opengl_setup.h"

namespace {
// Heights on the plane z = -1 (y from -1 to 1).
constexpr float FirstRowGap = 0.1f;  // from the headings down to the first row
constexpr float RowStep = 0.08f;
// From the headings down to the lowest row: more rows than fit at RowStep stand closer.
constexpr float RowsReach = 1.14f;
constexpr float Margin = 0.05f;  // of the panels around the table
// The plane's width at z = -1 for a 4:3 picture, with x from -4/3 to 4/3.
constexpr float PictureWidth = 8.0f / 3.0f;

const char* const Headings[] = {"Score", "Kills", "Deaths", "ms"};
// The widest number each column is made for.
const char* const Widest[] = {"-000", "-000", "000", "9999"};
// Index of the ms column in Headings, Widest and each row's values; a negative round trip leaves
// its cell blank.
constexpr int RoundTripColumn = 3;

// Draws with the font's lists `lists` (0: the display's) while it lives.
class FontLists {
public:
    // Keeps the current base so that the destructor puts it back on any exit from the scope; 0
    // leaves the base unchanged.
    explicit FontLists(unsigned int lists) : saved(FontListBase) {
        if (lists) FontListBase = lists;
    }
    ~FontLists() { FontListBase = saved; }
    FontLists(const FontLists&) = delete;
    FontLists& operator=(const FontLists&) = delete;

private:
    unsigned int saved;
};

void Text(float x, float y, const char* text) {
    glLoadIdentity();
    glTranslatef(x, y, -1.0f);
    DrawText("%s", text);
}

void RightAligned(float x, float y, const char* text) { Text(x - TextWidth(text), y, text); }

void Panel(float left, float bottom, float right, float top) {
    glLoadIdentity();
    glTranslatef(left, bottom, -1.0f);
    DrawBar(right - left, top - bottom);
}

int PictureHeight() {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    return viewport[3] > 0 ? viewport[3] : 1;
}
}  // namespace

ScoreTable::ScoreTable(const SimState& state, const View& view) : s(state), v(view) {
    const int picture = PictureHeight();
    const int height = FontHeightIn(s, v, picture);
    // lists stays 0 when the display's own height fits, so the display's lists are used.
    if (height != FontHeightFor(picture)) lists = FontListsAt(height);
    const FontLists font(lists);
    Layout(TextWidth);
}

ScoreTable::ScoreTable(const SimState& state, const View& view, const Measure& measure) : s(state), v(view) {
    Layout(measure);
}

void ScoreTable::Layout(const Measure& measure) {
    count = s.craftCount < 0 ? 0 : s.craftCount > MaxCrafts ? MaxCrafts : s.craftCount;
    step = RowStep;
    // For example, 20 rows give 1.14 / 19 = 0.06, which is below 0.08, so the rows stand 0.06
    // apart.
    if (count > 1 && RowsReach / (count - 1) < step) step = RowsReach / (count - 1);

    // Two characters between the columns.
    const float gap = measure("00");
    placeWidth = measure("00.") + gap;
    nameWidth = measure("Craft 00");
    for (int i = 0; i < count; ++i) {
        const float w = measure(CraftName(s, v, i).c_str());
        if (w > nameWidth) nameWidth = w;
        // The ms column appears as soon as any row has a round trip.
        if (CraftRoundTripMs(s, v, i) >= 0) roundTrips = true;
    }
    width = placeWidth + nameWidth;
    // Without round trips only three number columns count, and numberWidths[3] stays 0.
    for (int k = 0; k < (roundTrips ? 4 : 3); ++k) {
        const float heading = measure(Headings[k]), number = measure(Widest[k]);
        numberWidths[k] = gap + (heading > number ? heading : number);
        width += numberWidths[k];
    }
}

int ScoreTable::FontHeightIn(const SimState& s, const View& v, int pictureHeight) {
    const float room = PictureWidth - 2.0f * Margin;
    const float unit = 2.0f / static_cast<float>(pictureHeight > 0 ? pictureHeight : 1);
    int height = FontHeightFor(pictureHeight);
    while (height > 1) {
        // A trial table measured by the glyph boxes at this height, converted to plane units.
        const ScoreTable table(s, v, [height, unit](const char* text) {
            return static_cast<float>(MeasureText(text, height).right) * unit;
        });
        if (table.Width() <= room) return height;
        // The width shrinks about in proportion to the height: straight to the height that
        // should fit, and on one step at a time.
        const int guess = static_cast<int>(static_cast<float>(height) * room / table.Width());
        // For example, at height 24 with a table 3.0 wide and room of about 2.57, the guess is 20,
        // which is tried next; a guess not below the height falls back to one less.
        height = guess < height ? (guess > 1 ? guess : 1) : height - 1;
    }
    return 1;
}

float ScoreTable::LastRowY(float headingY) const {
    return headingY - FirstRowGap - (count > 0 ? count - 1 : 0) * step;
}

void ScoreTable::Draw(float headingY) const {
    const FontLists font(lists);
    const int numbers = roundTrips ? 4 : 3;
    const float x = -width / 2.0f;
    for (int i = 0; i < count; ++i) {
        const int craft = s.rankTable[i];
        const float y = headingY - FirstRowGap - i * step;
        // The viewed craft's row gets a blue panel behind it and yellow text.
        if (craft == v.ViewedCraft(s)) {
            glColor4f(0.15f, 0.35f, 0.85f, 0.9f);
            Panel(x - Margin / 2.0f, y - 0.025f, x + width + Margin / 2.0f, y + 0.065f);
            glColor4f(1.0f, 1.0f, 0.4f, 1.0f);
        } else {
            glColor4f(0.9f, 0.9f, 0.9f, 1.0f);
        }
        char text[24];
        std::snprintf(text, sizeof text, "%d.", i + 1);
        Text(x, y, text);
        Text(x + placeWidth, y, CraftName(s, v, craft).c_str());
        const Craft& c = s.crafts[craft];
        const int values[] = {c.score, c.kills, c.deaths, CraftRoundTripMs(s, v, craft)};
        float right = x + placeWidth + nameWidth;
        for (int k = 0; k < numbers; ++k) {
            // The right edge advances before any skip, so a blank ms cell keeps the columns
            // aligned.
            right += numberWidths[k];
            if (k == RoundTripColumn && values[k] < 0) continue;
            std::snprintf(text, sizeof text, "%d", values[k]);
            RightAligned(right, y, text);
        }
    }
    glColor4f(0.6f, 0.6f, 0.6f, 1.0f);
    float right = x + placeWidth + nameWidth;
    for (int k = 0; k < numbers; ++k) {
        right += numberWidths[k];
        RightAligned(right, headingY, Headings[k]);
    }
}
