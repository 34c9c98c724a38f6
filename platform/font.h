#pragma once

// Bitmap fonts from TrueType files, drawn through OpenGL display lists.

// Makes the faces of a TrueType file selectable by name; false when the file cannot be
// read as a font. A requested face that no registered file names is taken from the file
// registered last, so a program can call its font by a name of its own.
bool AddFontFile(const char* path);
void RemoveFontFile(const char* path);

struct Font;

// A font of the given character height (the em size, in pixels; negative values as
// their size) and average character width (0 for the face's own proportions); null when
// no registered file can be opened.
Font* CreateFont(const char* face, int height, int width);
void DeleteFont(Font* font);

// Compiles one display list per character from `first` to `first + count - 1` into the
// lists from `listBase`: a 1-bit glyph bitmap drawn at the current raster position with
// its origin on the baseline, then the raster position moves on by the glyph's advance.
// Needs a current OpenGL context; false when it cannot build them.
bool BuildFontLists(Font* font, int first, int count, unsigned int listBase);
