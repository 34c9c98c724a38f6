#include "view/network_status.h"

#include <GL/gl.h>

#include "view/game_font.h"
#include "view/overlay.h"
#include "program/notice.h"

namespace {
constexpr float LineY = 0.3f;  // the text's baseline on the plane z = -1
constexpr float BandBelow = LineY - NetworkStatusBottom;
constexpr float BandAbove = NetworkStatusTop - LineY;
constexpr float Margin = 0.06f;      // beside the text
constexpr float HalfWidth = 4.0f / 3.0f;  // the view on the plane z = -1 spans x ±4/3
}  // namespace

void DrawNetworkStatus(const char* text) {
    if (!text || !*text) return;
    // A game that ends says why as a notice too: the line waits until the notice is gone.
    for (const std::string& notice : ShownNotices())
        if (notice == text) return;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int pictureHeight = viewport[3] > 0 ? viewport[3] : 1;
    // Pixels to units of the plane z = -1, which is 2 high.
    const float unit = 2.0f / static_cast<float>(pictureHeight);
    // A line too long for the view is drawn smaller until it fits: a text that ran past
    // the view's edge would not be drawn at all.
    const int room = static_cast<int>(2.0f * (HalfWidth - Margin) / unit);
    const int fontHeight = FitLabelHeight(text, FontHeightFor(pictureHeight), room);
    const TextBox box = MeasureText(text, fontHeight);
    const float width = static_cast<float>(box.right - box.left) * unit;

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glLoadIdentity();
    glTranslatef(-width / 2.0f - Margin, LineY - BandBelow, -1.0f);
    glColor4f(0.02f, 0.04f, 0.1f, 0.9f);
    DrawBar(width + 2.0f * Margin, BandBelow + BandAbove);
    glLoadIdentity();
    glTranslatef(-static_cast<float>(box.left + box.right) / 2.0f * unit, LineY, -1.0f);
    DrawLabel(text, fontHeight, 1.0f, 0.85f, 0.2f);
    glPopMatrix();
    glPopAttrib();
}
