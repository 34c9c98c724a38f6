#pragma once

// The game's one typeface at every size the picture needs. In a picture 768 pixels high
// its characters are 24 pixels high and 30 wide on average; a picture of another height
// scales both, so that every screen shows its text as 1024 x 768 does, only larger or
// smaller. Each size is made once, on first use, and kept.

inline constexpr int BaseFontHeight = 24;
inline constexpr int BasePictureHeight = 768;

// The font height for a picture `pictureHeight` pixels high: 24 at 768, at least 1.
int FontHeightFor(int pictureHeight);

// Pixels that a text covers, from the raster position where it starts on the baseline
// (x to the right, y up; right and top exclusive). All 0 when it draws nothing.
struct TextBox {
    int left = 0, right = 0, bottom = 0, top = 0;
};

// The box `text` covers at a font height, as the printer draws it: characters without a
// glyph (below 32, above 127) are left out. Needs no OpenGL.
TextBox MeasureText(const char* text, int fontHeight);

// The width of the dark outline drawn around a label's glyphs: 1 pixel up to 1024 x 768,
// more on larger pictures.
int OutlineFor(int fontHeight);

// The largest font height, at most `fontHeight`, at which `text` drawn as a label (with
// its outline) ends within `room` pixels of its start; 1 when none does.
int FitLabelHeight(const char* text, int fontHeight, int room);

// The first of the 96 display lists that draw the characters 32 to 127 at a font height
// (list + c - 32 draws character c). Built in the current OpenGL context on first use.
unsigned int FontListsAt(int fontHeight);
// Forgets every list, for a new OpenGL context, whose list names start afresh.
void ForgetFontLists();
