#include "view/standings.h"

#include <GL/gl.h>

#include <string>

#include "program/view.h"
#include "view/screen.h"
#include "view/overlay.h"
#include "view/person_names.h"
#include "view/score_table.h"
#include "sim/sim_state.h"

namespace {
// Heights on the plane z = -1 (y from -1 to 1).
constexpr float TitleY = 0.8f;
constexpr float WinnerY = 0.68f;
constexpr float HeadingY = 0.56f;
constexpr float RowStep = 0.08f;
constexpr float PromptGap = 0.12f;  // from the last row down to the prompt
constexpr float Margin = 0.05f;     // of the panels around their text
constexpr float PanelAlpha = 0.95f;  // dark enough to read over a bright sky

const char* const Title = "Round over";

void Text(float x, float y, const char* text) {
    glLoadIdentity();
    glTranslatef(x, y, -1.0f);
    DrawText("%s", text);
}

void Centred(float y, const char* text) { Text(-TextWidth(text) / 2.0f, y, text); }

void Panel(float left, float bottom, float right, float top) {
    glLoadIdentity();
    glTranslatef(left, bottom, -1.0f);
    DrawBar(right - left, top - bottom);
}

void Header(const SimState& s, const View& v) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    Centred(TitleY, Title);
    std::string winner;
    if (s.forfeited)
        winner = CraftName(s, v, 0) + " forfeited";
    else if (s.craftCount > 0)
        // The viewed person's own craft is the row marked and called "You".
        winner = s.rankTable[0] == v.ViewedCraft(s) ? "You win" : CraftName(s, v, s.rankTable[0]) + " wins";
    glColor4f(1.0f, 0.85f, 0.2f, 1.0f);
    Centred(WinnerY, winner.c_str());
}

// How the next round comes: the host fires, or it starts by itself after a while.
std::string Prompt(const SimState& s, const View& v) {
    if (s.nextRoundDelay > 0) {
        const int seconds = (s.nextRoundDelay - s.roundOverTicks + 99) / 100;
        return "Next round in " + std::to_string(seconds > 0 ? seconds : 0) + " s";
    }
    if (v.watching) return "You fly from the next round";
    return v.ViewedPerson() == 0 ? "Press fire for the next round" : "The host starts the next round";
}

// The table of places under the header, and the prompt under it.
void Table(const SimState& s, const View& v) {
    const ScoreTable table(s, v);
    const float promptY = table.LastRowY(HeadingY) - PromptGap;
    const std::string prompt = Prompt(s, v);
    const float promptWidth = TextWidth(prompt.c_str());
    const float halfPanel = (table.Width() > promptWidth ? table.Width() : promptWidth) / 2.0f + Margin;

    glColor4f(0.02f, 0.04f, 0.1f, PanelAlpha);
    Panel(-halfPanel, promptY - 2.0f * Margin, halfPanel, TitleY + RowStep + Margin);
    Header(s, v);
    table.Draw(HeadingY);
    glColor4f(0.4f, 0.8f, 1.0f, 1.0f);
    Centred(promptY, prompt.c_str());
}
}  // namespace

void DrawStandings(const SimState& s, const View& v) {
    if (s.gameState != GameOver) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    // Over everything drawn so far, the display included; the menu comes after.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    if (screen.menuOpen) {
        // Only the header, above the menu's buttons; the table would run through them.
        const float half = TextWidth(Prompt(s, v).c_str()) / 2.0f;
        glColor4f(0.02f, 0.04f, 0.1f, PanelAlpha);
        Panel(-half, WinnerY - 2.0f * Margin, half, TitleY + RowStep + Margin);
        Header(s, v);
    } else {
        Table(s, v);
    }
    glPopMatrix();
    glPopAttrib();
}

std::string RoundResult(const SimState& s, const View& v) {
    if (s.forfeited) return PlainCraftName(s, v, 0) + " forfeited";
    if (s.craftCount > 0) return PlainCraftName(s, v, s.rankTable[0]) + " wins";
    return "";
}
