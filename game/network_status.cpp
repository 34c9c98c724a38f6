#include "game/network_status.h"

#include <GL/gl.h>

#include "game/overlay.h"

namespace {
constexpr float LineY = 0.3f;        // the text's baseline on the plane z = -1
constexpr float BandBelow = 0.05f;   // the band's reach under the baseline
constexpr float BandAbove = 0.11f;   // and over it
constexpr float Margin = 0.06f;      // beside the text
}  // namespace

void DrawNetworkStatus(const char* text) {
    if (!text || !*text) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    const float width = TextWidth(text);
    glLoadIdentity();
    glTranslatef(-width / 2.0f - Margin, LineY - BandBelow, -1.0f);
    glColor4f(0.02f, 0.04f, 0.1f, 0.9f);
    DrawBar(width + 2.0f * Margin, BandBelow + BandAbove);
    glLoadIdentity();
    glTranslatef(-width / 2.0f, LineY, -1.0f);
    glColor4f(1.0f, 0.85f, 0.2f, 1.0f);
    DrawText("%s", text);
    glPopMatrix();
    glPopAttrib();
}
