#include "view/overlay.h"

#include <gtest/gtest.h>

#include "view/opengl_setup.h"
#include "tests/game/overlay_view.h"

// Characters map to lists FontListBase + c - 32; one without a glyph must not reach a
// list beyond the font's 96, which may belong to something else entirely.
TEST(DrawText, OnlyCharactersWithGlyphsCallLists) {
    if (!overlayview::Begin()) GTEST_SKIP() << "no display";
    FontListBase = glGenLists(256);
    auto redSquareList = [](unsigned int list) {
        glNewList(list, GL_COMPILE);
        glColor3f(1, 0, 0);
        glBegin(GL_QUADS);
        glVertex3f(-1, -1, -1); glVertex3f(1, -1, -1); glVertex3f(1, 1, -1); glVertex3f(-1, 1, -1);
        glEnd();
        glEndList();
    };
    redSquareList(FontListBase + 'A' - 32);
    redSquareList(FontListBase + 200 - 32);
    redSquareList(FontListBase + 10 - 32);

    struct Case { const char* text; bool drawn; } cases[] = {{"A", true}, {"\xc8", false}, {"\n", false}, {"", false}};
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        DrawText("%s", c.text);
        EXPECT_EQ(overlayview::ColorAt(0, 0).r > 200, c.drawn) << static_cast<int>(static_cast<unsigned char>(c.text[0]));
    }
    glClear(GL_COLOR_BUFFER_BIT);
    DrawText(nullptr);
    EXPECT_EQ(overlayview::ColorAt(0, 0).r, 0);
}
