/*
 * Draws the scoreboard while its key is held. It lays a dark panel as wide as the ScoreTable and
 * reaching from below the last row to above the title, then draws the centred title and the table.
 * Attributes and the matrix are pushed so the caller's GL state is restored.
 */
#include "view/scoreboard.h"

#include <GL/gl.h>

#include "view/screen.h"
#include "view/overlay.h"
#include "view/score_table.h"
#include "sim/sim_state.h"

namespace {
// Heights on the plane z = -1 (y from -1 to 1), as on the standings.
constexpr float TitleY = 0.8f;
constexpr float HeadingY = 0.68f;
constexpr float Margin = 0.05f;
constexpr float TitleHeight = 0.08f;  // room above the title's baseline

const char* const Title = "Scores";
}  // namespace

bool ScoreboardShown(const SimState& s) {
    // Hidden while the menu is open and outside Countdown and Playing, so at GameOver the
    // standings take over.
    return screen.scoreboardKeyDown && !screen.menuOpen && (s.gameState == Countdown || s.gameState == Playing);
}

void DrawScoreboard(const SimState& s, const View& v) {
    if (!ScoreboardShown(s)) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    const ScoreTable table(s, v);
    const float half = table.Width() / 2.0f + Margin;
    const float titleWidth = TextWidth(Title);
    glColor4f(0.02f, 0.04f, 0.1f, 0.85f);
    glLoadIdentity();
    glTranslatef(-half, table.LastRowY(HeadingY) - Margin, -1.0f);
    // The height runs from the panel's bottom, below the last row, to a margin above the title's
    // text.
    DrawBar(2.0f * half, TitleY + TitleHeight + Margin - (table.LastRowY(HeadingY) - Margin));
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glLoadIdentity();
    glTranslatef(-titleWidth / 2.0f, TitleY, -1.0f);
    DrawText("%s", Title);
    table.Draw(HeadingY);
    glPopMatrix();
    glPopAttrib();
}
