#include "view/game_font.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/font.h"
#include "program/notice.h"

namespace {
constexpr const char* FontFile = "BORG9.ttf";
constexpr const char* FaceName = "Borg-9";
constexpr int FirstChar = 32;
constexpr int CharCount = 96;
constexpr int BaseFontWidth = 30;

struct FontSize {
    GlyphBox glyphs[CharCount];
    bool measured = false;
    unsigned int lists = 0;  // 0 until built
};

// The sizes of the typeface built so far, one entry per height used (at most the full
// height of the largest picture shown), and whether the player has been told that the font
// file cannot be read.
struct Fonts {
    std::map<int, FontSize> sizes;
    bool failureTold = false;
};
Fonts fonts;

// Opens the typeface at a height, registering its file only for the time it takes.
// Calls `use` with the font, null when no font can be made; the first time the file
// cannot be read, a notice says so (where the system has a face of its own for the name,
// the text is drawn in that).
template <typename Use>
void WithFont(int height, Use use) {
    const int width = static_cast<int>(std::lround(height * double(BaseFontWidth) / BaseFontHeight));
    if (const LoadResult added = AddFontFile(FontFile); !added && !std::exchange(fonts.failureTold, true))
        ShowNotice(added.failure);
    Font* font = CreateFont(FaceName, -height, width);
    use(font);
    DeleteFont(font);
    RemoveFontFile(FontFile);
}

const FontSize& Measured(int height) {
    height = std::max(1, height);
    FontSize& size = fonts.sizes[height];
    if (!size.measured) {
        // Without the font file every glyph stays empty: the text is not drawn.
        WithFont(height, [&](Font* font) { MeasureGlyphs(font, FirstChar, CharCount, size.glyphs); });
        size.measured = true;
    }
    return size;
}
}  // namespace

int FontHeightFor(int pictureHeight) {
    return std::max(1, static_cast<int>(std::lround(double(BaseFontHeight) * pictureHeight / BasePictureHeight)));
}

TextBox MeasureText(const char* text, int fontHeight) {
    TextBox box;
    if (!text) return box;
    const FontSize& size = Measured(fontHeight);
    bool inked = false;
    int pen = 0;
    for (const char* p = text; *p; ++p) {
        const int c = static_cast<unsigned char>(*p);
        if (c < FirstChar || c >= FirstChar + CharCount) continue;
        const GlyphBox& g = size.glyphs[c - FirstChar];
        if (g.right > g.left && g.top > g.bottom) {
            if (!inked) {
                box = {pen + g.left, pen + g.right, g.bottom, g.top};
                inked = true;
            } else {
                box.left = std::min(box.left, pen + g.left);
                box.right = std::max(box.right, pen + g.right);
                box.bottom = std::min(box.bottom, g.bottom);
                box.top = std::max(box.top, g.top);
            }
        }
        pen += g.advance;
    }
    return box;
}

int OutlineFor(int fontHeight) {
    return std::max(1, static_cast<int>(std::lround(double(fontHeight) / BaseFontHeight)));
}

int FitLabelHeight(const char* text, int fontHeight, int room) {
    int height = std::max(1, fontHeight);
    while (height > 1) {
        const TextBox box = MeasureText(text, height);
        const int end = box.right + OutlineFor(height);
        if (box.right <= box.left || end <= room) return height;
        // The width shrinks about in proportion to the height: go straight to the height
        // that should fit, and on from there one step at a time.
        const int guess = room > 0 ? static_cast<int>(double(height) * room / end) : 1;
        height = std::clamp(guess, 1, height - 1);
    }
    return 1;
}

unsigned int FontListsAt(int fontHeight) {
    fontHeight = std::max(1, fontHeight);
    FontSize& size = fonts.sizes[fontHeight];
    if (size.lists == 0) {
        // Without a current context there are no lists to build; the text is not drawn.
        size.lists = glGenLists(CharCount);
        if (size.lists == 0) return 0;
        WithFont(fontHeight, [&](Font* font) {
            if (BuildFontLists(font, FirstChar, CharCount, size.lists, size.glyphs)) size.measured = true;
        });
    }
    return size.lists;
}

void ForgetFontLists() {
    for (auto& entry : fonts.sizes) entry.second.lists = 0;
}
