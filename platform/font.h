#pragma once

// Bitmap fonts from TrueType files, drawn through OpenGL display lists.

#include <string>

// Makes the faces of a TrueType file selectable by name; false, with `error` naming the
// file, when it cannot be read as a font. A requested face that no registered file names is taken from the
// file registered last, so a program can call its font by a name of its own.
bool AddFontFile(const char* path, std::string& error);
void RemoveFontFile(const char* path);

struct Font;

// A font of the given character height (the em size, in pixels; negative values as
// their size) and average character width (0 for the face's own proportions); null when
// no registered file can be opened.
Font* CreateFont(const char* face, int height, int width);
void DeleteFont(Font* font);

// What one character's glyph covers as the font lists draw it, in whole pixels from the
// raster position on the baseline (x to the right, y up; right and top exclusive), and
// how far the raster position then moves on. A glyph without ink has an empty box.
struct GlyphBox {
    int left = 0, right = 0, bottom = 0, top = 0;
    int advance = 0;
};

// Compiles one display list per character from `first` to `first + count - 1` into the
// lists from `listBase`: a 1-bit glyph bitmap drawn at the current raster position with
// its origin on the baseline, then the raster position moves on by the glyph's advance.
// When `boxes` is given, boxes[i] receives the box of character first + i. Needs a current
// OpenGL context; false when it cannot build them.
bool BuildFontLists(Font* font, int first, int count, unsigned int listBase, GlyphBox* boxes = nullptr);

// The boxes of the characters from `first` to `first + count - 1` exactly as BuildFontLists
// would draw them, without OpenGL; false without a font.
bool MeasureGlyphs(Font* font, int first, int count, GlyphBox* boxes);
