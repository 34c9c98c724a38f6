/*
 * Draws the replay tag as outlined labels that step down from the top left. Each line is shrunk by
 * FitLabelHeight where it would run past ReplayTagRight. The file also formats play times from
 * ticks. Attributes and the matrix are pushed around the drawing so that the caller's state comes
 * back.
 */
#include "view/replay_tag.h"

#include <GL/gl.h>

#include <cstdio>

#include "view/game_font.h"
#include "view/overlay.h"

namespace {
// PlayTime divides by this, so 6500 ticks are 65 s, shown as "1:05".
constexpr std::uint32_t TicksPerSecond = 100;

// Pixels between the picture's left limit and right limit of the tag.
int Room(int pictureHeight) { return static_cast<int>((ReplayTagRight - ReplayTagLeft) * float(pictureHeight) / 2.0f); }

void Line(const char* text, int fontHeight, float y, float unit, float r, float g, float b) {
    const TextBox box = MeasureText(text, fontHeight);
    glLoadIdentity();
    // Shifts by the glyph box's left edge so that the inked text, not its pen origin, starts at
    // ReplayTagLeft.
    glTranslatef(ReplayTagLeft - float(box.left) * unit, y, -1.0f);
    DrawLabel(text, fontHeight, r, g, b);
}
}  // namespace

int ReplayTagFontHeight(const char* line, int pictureHeight) {
    return FitLabelHeight(line, FontHeightFor(pictureHeight), Room(pictureHeight));
}

int ReplayKeysFontHeight(const char* line, int pictureHeight) {
    return FitLabelHeight(line, FontHeightFor(pictureHeight) * 2 / 3, Room(pictureHeight));
}

void DrawReplayTag(const char* tag, const char* state, std::span<const char* const> keys) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int pictureHeight = viewport[3] > 0 ? viewport[3] : 1;
    const int fontHeight = FontHeightFor(pictureHeight);
    const float unit = 2.0f / float(pictureHeight);
    // Two notice lines take a font height and a half each, and half a font height of margin.
    const float pitch = float(fontHeight) * 1.25f * unit;
    float y = 1.0f - float(fontHeight) * 4.5f * unit;

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    Line(tag, ReplayTagFontHeight(tag, pictureHeight), y, unit, 1.0f, 0.85f, 0.2f);
    y -= pitch;
    // An empty state string draws nothing and leaves no gap.
    if (*state) {
        Line(state, ReplayTagFontHeight(state, pictureHeight), y, unit, 1.0f, 0.85f, 0.2f);
        y -= pitch;
    }
    for (const char* key : keys) {
        Line(key, ReplayKeysFontHeight(key, pictureHeight), y, unit, 0.9f, 0.9f, 0.9f);
        // Key lines are set at two thirds of the font height, so they step two thirds as far.
        y -= pitch * 2.0f / 3.0f;
    }
    glPopMatrix();
    glPopAttrib();
}

std::string PlayTime(std::uint32_t ticks) {
    const std::uint32_t seconds = ticks / TicksPerSecond;
    char text[32];
    if (seconds >= 3600)
        std::snprintf(text, sizeof text, "%u:%02u:%02u", seconds / 3600, seconds / 60 % 60, seconds % 60);
    else
        std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
    return text;
}
