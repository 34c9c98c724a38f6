#include "platform/windows/win32.h"

#include "platform/font.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/font_files.h"
#include "platform/windows/font_family.h"
#include "platform/windows/wide_text.h"

struct Font {
    HFONT font = nullptr;
};

namespace {

// The largest font file read for its name.
constexpr long MaxFontBytes = 64L << 20;

std::string FamilyOfFile(const char* path) {
    std::FILE* f = OpenFile(path, "rb");
    if (!f) return {};
    std::vector<unsigned char> bytes;
    const long size = std::fseek(f, 0, SEEK_END) == 0 ? std::ftell(f) : -1;
    if (size > 0 && size <= MaxFontBytes && std::fseek(f, 0, SEEK_SET) == 0) {
        bytes.resize(std::size_t(size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
    }
    std::fclose(f);
    return FontFamilyName(bytes.data(), bytes.size());
}

// The box of character c as GDI renders its 1-bit bitmap, which is what
// wglUseFontBitmapsA draws. A glyph without ink (the space) has no bitmap; where its
// glyph metrics give it no advance, the font's width of the character does. Its display
// list is built anew with that advance (BuildFontLists).
GlyphBox BoxOf(HDC dc, int c) {
    static const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    GLYPHMETRICS m{};
    GlyphBox box;
    const DWORD bytes = GetGlyphOutlineA(dc, UINT(c), GGO_BITMAP, &m, 0, nullptr, &identity);
    if (bytes != GDI_ERROR) box.advance = m.gmCellIncX;
    if (bytes == GDI_ERROR || bytes == 0) {
        INT width = 0;
        if (box.advance <= 0 && GetCharWidth32A(dc, UINT(c), UINT(c), &width) && width > 0) box.advance = width;
        return box;
    }
    box.left = m.gmptGlyphOrigin.x;
    box.right = box.left + int(m.gmBlackBoxX);
    box.top = m.gmptGlyphOrigin.y;
    box.bottom = box.top - int(m.gmBlackBoxY);
    return box;
}

void Measure(HDC dc, Font* font, int first, int count, GlyphBox* boxes) {
    HGDIOBJ old = SelectObject(dc, font->font);
    for (int i = 0; i < count; ++i) boxes[i] = BoxOf(dc, first + i);
    SelectObject(dc, old);
}

}  // namespace

// The font is added for this process alone: nothing of it stays with the system, whatever
// becomes of the process.
LoadResult AddFontFile(const char* path) {
    const std::string family = path ? FamilyOfFile(path) : "";
    if (family.empty() || AddFontResourceExW(Wide(ResolvePath(path)).c_str(), FR_PRIVATE, nullptr) == 0)
        return LoadFailure(path ? path : "", "cannot be opened as a TrueType font");
    RememberFontFile(path, family);
    return {};
}

void RemoveFontFile(const char* path) {
    if (path && ForgetFontFile(path)) RemoveFontResourceExW(Wide(ResolvePath(path)).c_str(), FR_PRIVATE, nullptr);
}

// Without a registered file the face is asked for by name, and GDI gives the closest
// face it has: the text is still drawn, in another typeface.
Font* CreateFont(const char* face, int height, int width) {
    const FontFile* file = FindFontFile(face);
    const char* family = file ? file->family.c_str() : face;
    if (!family) return nullptr;
    const int em = height == 0 ? 16 : std::abs(height);
    HFONT font = CreateFontA(-em, width > 0 ? width : 0, 0, 0, 200, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, family);
    return font ? new Font{font} : nullptr;
}

void DeleteFont(Font* font) {
    if (!font) return;
    DeleteObject(font->font);
    delete font;
}

bool BuildFontLists(Font* font, int first, int count, unsigned int listBase, GlyphBox* boxes) {
    HDC dc = wglGetCurrentDC();
    if (!font || count <= 0 || !dc) return false;
    HGDIOBJ old = SelectObject(dc, font->font);
    const bool built = wglUseFontBitmapsA(dc, DWORD(first), DWORD(count), listBase);
    SelectObject(dc, old);
    if (!built) return false;
    std::vector<GlyphBox> measured(static_cast<std::size_t>(count));
    Measure(dc, font, first, count, measured.data());
    // A glyph without ink moves the pen on by its advance, whatever the system's own list
    // of it does: a one-pixel bitmap with no bit set, since a display list may drop a
    // bitmap without data, and the move with it (Wine's does).
    for (int i = 0; i < count; ++i) {
        const GlyphBox& g = measured[std::size_t(i)];
        if (g.right > g.left && g.top > g.bottom) continue;
        glNewList(listBase + unsigned(i), GL_COMPILE);
        static const GLubyte blank[4] = {};
        glBitmap(1, 1, 0, 0, GLfloat(g.advance), 0, blank);
        glEndList();
    }
    if (boxes) std::copy(measured.begin(), measured.end(), boxes);
    return true;
}

bool MeasureGlyphs(Font* font, int first, int count, GlyphBox* boxes) {
    if (!font || !boxes || count <= 0) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    if (!dc) return false;
    Measure(dc, font, first, count, boxes);
    DeleteDC(dc);
    return true;
}
