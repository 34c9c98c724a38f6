/*
 * Immediate-mode drawing helpers in the current matrix: formatted text through the font's display
 * lists, textured quads placed from a corner or about the centre, and plain bars.
 */
#include "game/overlay.h"

#include <GL/gl.h>

#include <cstdarg>
#include <cstdio>

#include "shell/opengl_setup.h"

void DrawText(const char* format, ...) {
    glRasterPos2i(0, 0);
    if (!format) return;
    char text[256];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    if (n < 0) return;
    // vsnprintf returns the length it wanted, so a 300-character result gives 300 while the buffer
    // holds 255; n is cut to what was stored.
    if (n > static_cast<int>(sizeof text) - 1) n = sizeof text - 1;
    // List FontListBase + c - 32 draws character c; only 32..127 have lists, so anything
    // else is dropped instead of calling a list that is not the font's.
    unsigned char glyphs[sizeof text];
    int count = 0;
    for (int i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 32 && c <= 127) glyphs[count++] = c;
    }
    glPushAttrib(GL_LIST_BIT);
    glListBase(FontListBase - 32);
    glCallLists(count, GL_UNSIGNED_BYTE, glyphs);
    glPopAttrib();
}

// Texture t runs from 1 at y = 0 down to 0 at y = h.
void DrawQuad(float w, float h) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1); glVertex2f(0, 0);
    glTexCoord2f(1, 1); glVertex2f(w, 0);
    glTexCoord2f(1, 0); glVertex2f(w, h);
    glTexCoord2f(0, 0); glVertex2f(0, h);
    glEnd();
}

// w and h are half sizes, so the quad spans 2w by 2h.
void DrawCenteredQuad(float w, float h) {
    glBegin(GL_QUADS);
    glTexCoord2f(0, 1); glVertex2f(-w, -h);
    glTexCoord2f(1, 1); glVertex2f(w, -h);
    glTexCoord2f(1, 0); glVertex2f(w, h);
    glTexCoord2f(0, 0); glVertex2f(-w, h);
    glEnd();
}

// A plain quad with no texture coordinates.
void DrawBar(float w, float h) {
    glBegin(GL_QUADS);
    glVertex2f(0, 0);
    glVertex2f(w, 0);
    glVertex2f(w, h);
    glVertex2f(0, h);
    glEnd();
}
