/*
 * Loads TrueType faces through FreeType and turns their glyphs into OpenGL display lists or
 * measured boxes. AddFontFile opens a file only to read its family name for RememberFontFile, then
 * closes it. CreateFont finds that record by face name, reopens and sizes the file, and the
 * returned Font owns the FT_Face until DeleteFont. BuildFontLists and MeasureGlyphs render each
 * character into the face's single glyph slot, so a box is read before the next character is
 * rendered. One FreeType library, started on first use, is shared by every face.
 */
#include "platform/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/file_failure.h"
#include "platform/files.h"
#include "platform/font_files.h"

struct Font {
    FT_Face face = nullptr;
};

namespace {

// Null until StartFreeType first succeeds.
FT_Library library = nullptr;

bool StartFreeType() {
    // Starts the library at most once; a failed start leaves it null, so the next call tries
    // again.
    return library || FT_Init_FreeType(&library) == 0;
}

FT_Face OpenFace(const std::string& path) {
    FT_Face face = nullptr;
    // Only face index 0 of the file is opened, and the path goes through ResolvePath first.
    if (!StartFreeType() || FT_New_Face(library, ResolvePath(path.c_str()).c_str(), 0, &face))
        return nullptr;
    return face;
}

// Renders character c into the face's glyph slot as a 1-bit bitmap; false when the face
// has no such glyph.
bool RenderGlyph(FT_Face face, int c) {
    return FT_Load_Char(face, c, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) == 0 &&
           face->glyph->bitmap.pixel_mode == FT_PIXEL_MODE_MONO;
}

// The box of the glyph just rendered, as glBitmap places it.
GlyphBox BoxOfRendered(FT_Face face) {
    const FT_GlyphSlot g = face->glyph;
    GlyphBox box;
    // The advance is 26.6 fixed point and +32 rounds to the nearest pixel: 600 (9.375 px) gives
    // 632>>6 = 9, and 608 (9.5 px) gives 640>>6 = 10.
    box.advance = static_cast<int>((g->advance.x + 32) >> 6);
    // A blank glyph such as a space keeps the default box, with only its advance set.
    if (g->bitmap.width > 0 && g->bitmap.rows > 0) {
        box.left = g->bitmap_left;
        box.right = g->bitmap_left + static_cast<int>(g->bitmap.width);
        box.top = g->bitmap_top;
        // With bitmap_top 10 and 12 rows, bottom is -2, two pixels below the baseline.
        box.bottom = g->bitmap_top - static_cast<int>(g->bitmap.rows);
    }
    return box;
}

}  // namespace

bool AddFontFile(const char* path, std::string& error) {
    // A null path never reaches FreeType.
    FT_Face face = path ? OpenFace(path) : nullptr;
    if (!face) {
        error = FileFailure(path ? path : "", "cannot be opened as a TrueType font");
        return false;
    }
    // A face with no family name is remembered under an empty name; only the path is kept, not the
    // open face.
    RememberFontFile(path, face->family_name ? face->family_name : "");
    FT_Done_Face(face);
    return true;
}

void RemoveFontFile(const char* path) {
    if (path) ForgetFontFile(path);
}

Font* CreateFont(const char* face, int height, int width) {
    const FontFile* file = FindFontFile(face);
    if (!file) return nullptr;
    FT_Face f = OpenFace(file->path);
    if (!f) return nullptr;
    // The sign of height is ignored, and zero gives 16 pixels.
    FT_UInt ppemY = std::abs(height);
    if (ppemY == 0) ppemY = 16;
    FT_UInt ppemX = ppemY;
    // A requested width is the average character width: scale the em so that the face's
    // average glyph is that wide.
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f, FT_SFNT_OS2));
    if (width > 0 && os2 && os2->xAvgCharWidth > 0 && f->units_per_EM > 0) {
        // For width 8, units_per_EM 2048 and xAvgCharWidth 1024 this gives ppemX 16; with no OS/2
        // table or no positive width, ppemX stays equal to ppemY.
        ppemX = static_cast<FT_UInt>(
            std::lround(double(width) * f->units_per_EM / os2->xAvgCharWidth));
    }
    if (FT_Set_Pixel_Sizes(f, ppemX, ppemY)) {
        // The face is closed when it cannot be sized, so a failed CreateFont holds nothing.
        FT_Done_Face(f);
        return nullptr;
    }
    return new Font{f};
}

void DeleteFont(Font* font) {
    if (!font) return;
    FT_Done_Face(font->face);
    delete font;
}

bool BuildFontLists(Font* font, int first, int count, unsigned int listBase, GlyphBox* boxes) {
    if (!font || count <= 0) return false;
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::vector<GLubyte> rows;
    for (int i = 0; i < count; ++i) {
        // A list is made for every character, even one that cannot be rendered (it stays empty),
        // so list listBase+i always draws character first+i.
        glNewList(listBase + i, GL_COMPILE);
        FT_Face f = font->face;
        GlyphBox box;
        if (RenderGlyph(f, first + i)) {
            box = BoxOfRendered(f);
            const FT_Bitmap& b = f->glyph->bitmap;
            // A 10-pixel-wide row needs 2 bytes; FreeType's pitch may be larger with padding, so
            // only rowBytes are copied from each row.
            unsigned rowBytes = (b.width + 7) / 8;
            std::size_t pitch = static_cast<std::size_t>(std::abs(b.pitch));
            // glBitmap wants the rows bottom first; FreeType stores them top first
            // unless its pitch is negative.
            rows.assign(std::size_t(rowBytes) * b.rows, 0);
            for (unsigned r = 0; r < b.rows; ++r) {
                // With a negative pitch FreeType stores the bottom row first, so row r from the
                // top sits at rows-1-r.
                unsigned stored = b.pitch >= 0 ? r : b.rows - 1 - r;
                const unsigned char* src = b.buffer + stored * pitch;
                std::copy(src, src + rowBytes, rows.begin() + std::size_t(b.rows - 1 - r) * rowBytes);
            }
            // The origin is the pen position measured from the bitmap's lower-left corner:
            // bitmap_top 10 with 12 rows gives yorig 2. The raster position then moves on by the
            // advance.
            glBitmap(b.width, b.rows, float(-f->glyph->bitmap_left),
                     float(int(b.rows) - f->glyph->bitmap_top),
                     float(box.advance), 0.0f, rows.empty() ? nullptr : rows.data());
        }
        glEndList();
        // boxes may be null when only the lists are wanted.
        if (boxes) boxes[i] = box;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    return true;
}

bool MeasureGlyphs(Font* font, int first, int count, GlyphBox* boxes) {
    if (!font || !boxes || count <= 0) return false;
    for (int i = 0; i < count; ++i) {
        // A character that cannot be rendered gets a default box.
        boxes[i] = RenderGlyph(font->face, first + i) ? BoxOfRendered(font->face) : GlyphBox{};
    }
    return true;
}
