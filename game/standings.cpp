#include "game/standings.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>

#include "game/camera.h"
#include "game/local_input.h"
#include "game/overlay.h"
#include "game/person_names.h"
#include "game/sim_state.h"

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

void Header(const SimState& s) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Centred(TitleY, Title);
    std::string winner;
    if (s.forfeited)
        winner = CraftName(s, 0) + " forfeited";
    else if (s.craftCount > 0)
        // The viewed person's own craft is the row marked and called "You".
        winner = s.rankTable[0] == ViewedCraft(s) ? "You win" : CraftName(s, s.rankTable[0]) + " wins";
    glColor4f(1.0f, 0.85f, 0.2f, 1.0f);
    Centred(WinnerY, winner.c_str());
}

// How the next round comes: the host fires, or it starts by itself after a while.
std::string Prompt(const SimState& s) {
    if (s.nextRoundDelay > 0) {
        const int seconds = (s.nextRoundDelay - s.roundOverTicks + 99) / 100;
        return "Next round in " + std::to_string(seconds > 0 ? seconds : 0) + " s";
    }
    if (spectating) return "You fly from the next round";
    return ViewedPerson() == 0 ? "Press fire for the next round" : "The host starts the next round";
}

// The table of places under the header, and the prompt under it.
void Table(const SimState& s) {
    const int count = s.craftCount < 0 ? 0 : s.craftCount > MaxCrafts ? MaxCrafts : s.craftCount;
    const int columns = count > RowsPerColumn ? 2 : 1;
    const int rows = (count + columns - 1) / columns;
    float step = RowStep;
    if (rows > 1 && (FirstRowY - LowestRowY) / (rows - 1) < step) step = (FirstRowY - LowestRowY) / (rows - 1);
    const float lastRowY = FirstRowY - (rows > 0 ? rows - 1 : 0) * step;
    const float promptY = lastRowY - PromptGap;

    // Columns: place, name, kills (right-aligned); the widest entries set their widths.
    const float placeWidth = TextWidth("00. ");
    float nameWidth = TextWidth("Craft 00  ");
    for (int i = 0; i < count; ++i) {
        const float width = TextWidth((CraftName(s, i) + "  ").c_str());
        if (width > nameWidth) nameWidth = width;
    }
    const float killsWidth = TextWidth("Kills");
    const float tableWidth = placeWidth + nameWidth + killsWidth;
    const float blockWidth = columns * tableWidth + (columns - 1) * ColumnGap;
    const std::string prompt = Prompt(s);
    const float promptWidth = TextWidth(prompt.c_str());
    const float halfPanel = (blockWidth > promptWidth ? blockWidth : promptWidth) / 2.0f + Margin;

    glColor4f(0.02f, 0.04f, 0.1f, PanelAlpha);
    Panel(-halfPanel, promptY - 2.0f * Margin, halfPanel, TitleY + RowStep + Margin);
    Header(s);

    for (int i = 0; i < count; ++i) {
        const int craft = s.rankTable[i];
        const float x = -blockWidth / 2.0f + (i / rows) * (tableWidth + ColumnGap);
        const float y = FirstRowY - (i % rows) * step;
        const bool player = craft == ViewedCraft(s);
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
        Text(x + placeWidth, y, CraftName(s, craft).c_str());
        std::snprintf(text, sizeof text, "%d", static_cast<int>(s.crafts[craft].score));
        RightAligned(x + tableWidth, y, text);
    }
    glColor4f(0.6f, 0.6f, 0.6f, 1.0f);
    for (int k = 0; k < columns; ++k)
        RightAligned(-blockWidth / 2.0f + k * (tableWidth + ColumnGap) + tableWidth, HeadingY, "Kills");
    glColor4f(0.4f, 0.8f, 1.0f, 1.0f);
    Centred(promptY, prompt.c_str());
}
}  // namespace

void DrawStandings(const SimState& s) {
    if (s.gameState != GameOver) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    // Over everything drawn so far, the display included; the menu comes after.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (menuOpen) {
        // Only the header, above the menu's buttons; the table would run through them.
        const float half = TextWidth(Prompt(s).c_str()) / 2.0f;
        glColor4f(0.02f, 0.04f, 0.1f, PanelAlpha);
        Panel(-half, WinnerY - 2.0f * Margin, half, TitleY + RowStep + Margin);
        Header(s);
    } else {
        Table(s);
    }
    glPopMatrix();
    glPopAttrib();
}
