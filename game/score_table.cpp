/*
 * Lays out and draws the standings table. The constructor measures everything once: the row
 * spacing from the craft count, the name column from the widest CraftName, the number columns from
 * the widest heading or four-figure value, and whether the ms column is needed. Draw then places
 * each column by adding those widths from the table's left edge at -width/2, rows first and
 * headings last. LastRowY uses the same spacing, so callers can find the table's bottom.
 */
#include "game/score_table.h"

#include <GL/gl.h>

#include <cstdio>

#include "game/camera.h"
#include "game/overlay.h"
#include "game/person_names.h"
#include "game/sim_state.h"

namespace {
// Heights on the plane z = -1 (y from -1 to 1). The game's font is 24 pixels high, about
// 0.0625 of these units at 768 pixels.
constexpr float FirstRowGap = 0.1f;  // from the headings down to the first row
// This is the row spacing when all rows fit within RowsReach.
constexpr float RowStep = 0.08f;
// From the headings down to the lowest row: more rows than fit at RowStep stand closer.
constexpr float RowsReach = 1.14f;
constexpr float Margin = 0.05f;

// Only the first three headings are drawn unless some craft has a round trip.
const char* const Headings[] = {"Score", "Kills", "Deaths", "ms"};
constexpr int RoundTripColumn = 3;

void Text(float x, float y, const char* text) {
    glLoadIdentity();
    glTranslatef(x, y, -1.0f);
    DrawText("%s", text);
}

// The text's right edge ends at x.
void RightAligned(float x, float y, const char* text) { Text(x - TextWidth(text), y, text); }

void Panel(float left, float bottom, float right, float top) {
    glLoadIdentity();
    glTranslatef(left, bottom, -1.0f);
    DrawBar(right - left, top - bottom);
}

// The place column is wide enough for a two-figure place.
float PlaceWidth() { return TextWidth("00. "); }
}  // namespace

ScoreTable::ScoreTable(const SimState& state) : s(state) {
    count = s.craftCount < 0 ? 0 : s.craftCount > MaxCrafts ? MaxCrafts : s.craftCount;
    step = RowStep;
    // Up to 15 rows keep RowStep, since 0.08 × 14 = 1.12. At 20 rows the spacing is 1.14 / 19 =
    // 0.06.
    if (count > 1 && RowsReach / (count - 1) < step) step = RowsReach / (count - 1);

    nameWidth = TextWidth("Craft 00  ");
    for (int i = 0; i < count; ++i) {
        const float w = TextWidth((CraftName(s, i) + "  ").c_str());
        if (w > nameWidth) nameWidth = w;
        // A single craft with a known round trip is enough to add the ms column for every row.
        if (CraftRoundTripMs(s, i) >= 0) roundTrips = true;
    }
    // Wide enough for the widest heading and for a number of four figures with its sign.
    numberWidth = TextWidth("  -0000");
    for (const char* heading : Headings) {
        const float w = TextWidth((std::string("  ") + heading).c_str());
        if (w > numberWidth) numberWidth = w;
    }
    const int numbers = roundTrips ? 4 : 3;
    width = PlaceWidth() + nameWidth + numbers * numberWidth;
}

float ScoreTable::LastRowY(float headingY) const {
    // With no rows this is the first row's baseline.
    return headingY - FirstRowGap - (count > 0 ? count - 1 : 0) * step;
}

void ScoreTable::Draw(float headingY) const {
    const float placeWidth = PlaceWidth();
    const int numbers = roundTrips ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        const int craft = s.rankTable[i];
        const float x = -width / 2.0f;
        const float y = headingY - FirstRowGap - i * step;
        const bool viewed = craft == ViewedCraft(s);
        if (viewed) {
            glColor4f(0.15f, 0.35f, 0.85f, 0.9f);
            // The highlight runs from 0.025 below the baseline to 0.065 above it, and half a
            // margin past each side.
            Panel(x - Margin / 2.0f, y - 0.025f, x + width + Margin / 2.0f, y + 0.065f);
            glColor4f(1.0f, 1.0f, 0.4f, 1.0f);
        } else {
            glColor4f(0.9f, 0.9f, 0.9f, 1.0f);
        }
        char text[24];
        // A 24-byte buffer holds any int with its sign.
        std::snprintf(text, sizeof text, "%d.", i + 1);
        Text(x, y, text);
        Text(x + placeWidth, y, CraftName(s, craft).c_str());
        const Craft& c = s.crafts[craft];
        const int values[] = {c.score, c.kills, c.deaths, CraftRoundTripMs(s, craft)};
        float right = x + placeWidth + nameWidth;
        for (int k = 0; k < numbers; ++k) {
            right += numberWidth;
            // A negative round trip leaves the cell blank, but its column width was already added,
            // so later columns stay aligned.
            if (k == RoundTripColumn && values[k] < 0) continue;
            std::snprintf(text, sizeof text, "%d", values[k]);
            RightAligned(right, y, text);
        }
    }
    glColor4f(0.6f, 0.6f, 0.6f, 1.0f);
    // Headings are right-aligned on the same running edges as the numbers beneath them.
    float right = -width / 2.0f + placeWidth + nameWidth;
    for (int k = 0; k < numbers; ++k) {
        right += numberWidth;
        RightAligned(right, headingY, Headings[k]);
    }
}
