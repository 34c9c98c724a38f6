#include "view/overlay.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "view/game_font.h"
#include "view/opengl_setup.h"

namespace {
// Draws the glyphs of text from the current raster position with the lists from `lists`.
void CallGlyphs(unsigned int lists, const char* text, int n) {
    // List lists + c - 32 draws character c; only 32..127 have lists, so anything else is
    // dropped instead of calling a list that is not the font's.
    unsigned char glyphs[256];
    int count = 0;
    for (int i = 0; i < n && count < static_cast<int>(sizeof glyphs); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c <= 127) glyphs[count++] = c;
    }
    glPushAttrib(GL_LIST_BIT);
    glListBase(lists - 32);
    glCallLists(count, GL_UNSIGNED_BYTE, glyphs);
    glPopAttrib();
}
}  // namespace

void DrawText(const char* format, ...) {
    glRasterPos2i(0, 0);
    if (!format) return;
    char text[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return;
    if (n > static_cast<int>(sizeof text) - 1) n = sizeof text - 1;
    CallGlyphs(FontListBase, text, n);
}

void DrawLabel(const char* text, int fontHeight, float r, float g, float b) {
    if (!text) return;
    const int n = static_cast<int>(std::strlen(text));
    const unsigned int lists = FontListsAt(fontHeight);
    const int outline = OutlineFor(fontHeight);
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    // The outline: the text in black, `outline` pixels off in each of the eight
    // directions. A bitmap of size 0 moves the raster position by whole pixels.
    glColor3f(0.0f, 0.0f, 0.0f);
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            glRasterPos2i(0, 0);
            glBitmap(0, 0, 0.0f, 0.0f, static_cast<float>(dx * outline), static_cast<float>(dy * outline), nullptr);
            CallGlyphs(lists, text, n);
        }
    }
    glColor3f(r, g, b);
    glRasterPos2i(0, 0);
    CallGlyphs(lists, text, n);
    if (textured) glEnable(GL_TEXTURE_2D);
}

void DrawQuad(float w, float h) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1); glVertex2f(0, 0);
    glTexCoord2f(1, 1); glVertex2f(w, 0);
    glTexCoord2f(1, 0); glVertex2f(w, h);
    glTexCoord2f(0, 0); glVertex2f(0, h);
    glEnd();
}

void DrawCenteredQuad(float w, float h) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1); glVertex2f(-w, -h);
    glTexCoord2f(1, 1); glVertex2f(w, -h);
    glTexCoord2f(1, 0); glVertex2f(w, h);
    glTexCoord2f(0, 0); glVertex2f(-w, h);
    glEnd();
}

void DrawBar(float w, float h) {
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(w, 0);
    glVertex2f(w, h);
    glVertex2f(0, h);
    glEnd();
}

// The text is drawn invisibly at the centre of the view and the raster position's move is
// measured.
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
