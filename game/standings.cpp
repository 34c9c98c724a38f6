#include "game/standings.h"

#include <GL/gl.h>

#include <cstdio>

#include "game/game_state.h"
#include "game/local_input.h"
#include "game/overlay.h"
#include "game/round.h"

namespace {
// Heights on the plane z = -1 (y from -1 to 1). The game's font is 24 pixels high, about
// 0.0625 of these units at 768 pixels.
constexpr float TitleY = 0.8f;
constexpr float WinnerY = 0.68f;
constexpr float HeadingY = 0.56f;
constexpr float FirstRowY = 0.46f;
constexpr float RowStep = 0.08f;
constexpr float LowestRowY = -0.58f;  // the rows of a full table end here
constexpr float PromptGap = 0.12f;    // from the last row down to the prompt
constexpr int RowsPerColumn = 12;     // more craft than this are shown in two columns
constexpr float Margin = 0.05f;       // of the panels around their text
constexpr float ColumnGap = 0.12f;
constexpr float PanelAlpha = 0.95f;    // dark enough to read over a bright sky

const char* const Title = "Round over";
const char* const Prompt = "Press fire for the next round";

// The width of a text as the font draws it at this window's size, in the plane's units:
// the text is drawn invisibly at the centre of the view and the raster position's move
// is measured.
float TextWidth(const char* text) {
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -1.0f);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    DrawText("%s", text);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    GLfloat end[4] = {};
    GLint viewport[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, end);
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[3] <= 0) return 0.0f;
    return (end[0] - (viewport[0] + viewport[2] / 2.0f)) * 2.0f / viewport[3];
}

void Text(float x, float y, const char* text) {
    glLoadIdentity();
    glTranslatef(x, y, -1.0f);
    DrawText("%s", text);
}

void Centred(float y, const char* text) { Text(-TextWidth(text) / 2.0f, y, text); }

// Right-aligned at x.
void RightAligned(float x, float y, const char* text) { Text(x - TextWidth(text), y, text); }

void Panel(float left, float bottom, float right, float top) {
    glLoadIdentity();
    glTranslatef(left, bottom, -1.0f);
    DrawBar(right - left, top - bottom);
}

// "You" for the player's craft, "Craft N" for the others, N counting from 1.
void CraftName(const Craft* c, char (&name)[24]) {
    if (c == &crafts[0])
        std::snprintf(name, sizeof name, "You");
    else
        std::snprintf(name, sizeof name, "Craft %d", static_cast<int>(c - crafts) + 1);
}

void Header() {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Centred(TitleY, Title);
    char winner[32];
    if (forfeited) {
        std::snprintf(winner, sizeof winner, "You forfeited");
    } else if (craftCount <= 0) {
        winner[0] = '\0';
    } else if (rankTable[0] == &crafts[0]) {
        std::snprintf(winner, sizeof winner, "You win");
    } else {
        char name[24];
        CraftName(rankTable[0], name);
        std::snprintf(winner, sizeof winner, "%s wins", name);
    }
    glColor4f(1.0f, 0.85f, 0.2f, 1.0f);
    Centred(WinnerY, winner);
}

// The table of places under the header, and the prompt under it.
void Table() {
    const int count = craftCount < 0 ? 0 : craftCount > MaxCrafts ? MaxCrafts : craftCount;
    const int columns = count > RowsPerColumn ? 2 : 1;
    const int rows = (count + columns - 1) / columns;
    float step = RowStep;
    if (rows > 1 && (FirstRowY - LowestRowY) / (rows - 1) < step) step = (FirstRowY - LowestRowY) / (rows - 1);
    const float lastRowY = FirstRowY - (rows > 0 ? rows - 1 : 0) * step;
    const float promptY = lastRowY - PromptGap;

    // Columns: place, name, kills (right-aligned); the widest entries set their widths.
    const float placeWidth = TextWidth("00. ");
    const float nameWidth = TextWidth("Craft 00  ");
    const float killsWidth = TextWidth("Kills");
    const float tableWidth = placeWidth + nameWidth + killsWidth;
    const float blockWidth = columns * tableWidth + (columns - 1) * ColumnGap;
    const float promptWidth = TextWidth(Prompt);
    const float halfPanel = (blockWidth > promptWidth ? blockWidth : promptWidth) / 2.0f + Margin;

    glColor4f(0.02f, 0.04f, 0.1f, PanelAlpha);
    Panel(-halfPanel, promptY - 2.0f * Margin, halfPanel, TitleY + RowStep + Margin);
    Header();

    for (int i = 0; i < count; ++i) {
        const Craft* c = rankTable[i];
        const float x = -blockWidth / 2.0f + (i / rows) * (tableWidth + ColumnGap);
        const float y = FirstRowY - (i % rows) * step;
        const bool player = c == &crafts[0];
        if (player) {
            glColor4f(0.15f, 0.35f, 0.85f, 0.9f);
            Panel(x - Margin / 2.0f, y - 0.025f, x + tableWidth + Margin / 2.0f, y + 0.065f);
        }
        if (player)
            glColor4f(1.0f, 1.0f, 0.4f, 1.0f);
        else
            glColor4f(0.9f, 0.9f, 0.9f, 1.0f);
        char text[24];
        std::snprintf(text, sizeof text, "%d.", i + 1);
        Text(x, y, text);
        CraftName(c, text);
        Text(x + placeWidth, y, text);
        std::snprintf(text, sizeof text, "%d", static_cast<int>(c->score));
        RightAligned(x + tableWidth, y, text);
    }
    glColor4f(0.6f, 0.6f, 0.6f, 1.0f);
    for (int k = 0; k < columns; ++k)
        RightAligned(-blockWidth / 2.0f + k * (tableWidth + ColumnGap) + tableWidth, HeadingY, "Kills");
    glColor4f(0.4f, 0.8f, 1.0f, 1.0f);
    Centred(promptY, Prompt);
}
}  // namespace

void DrawStandings() {
    if (gameState != GameOver) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    // Over everything drawn so far, the display included; the menu comes after.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (menuOpen) {
        // Only the header, above the menu's buttons; the table would run through them.
        const float half = TextWidth(Prompt) / 2.0f;
        glColor4f(0.02f, 0.04f, 0.1f, PanelAlpha);
        Panel(-half, WinnerY - 2.0f * Margin, half, TitleY + RowStep + Margin);
        Header();
    } else {
        Table();
    }
    glPopMatrix();
    glPopAttrib();
}
