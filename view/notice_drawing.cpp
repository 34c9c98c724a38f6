#include "view/notice_drawing.h"

#include <GL/gl.h>

#include <string>
#include <vector>

#include "program/notice.h"
#include "view/game_font.h"
#include "view/overlay.h"

namespace {
// The lines of `text`, broken between words so that each line fits `width` pixels
// at the font height; a single word wider than that makes a line of its own.
std::vector<std::string> Wrap(const std::string& text, int fontHeight, int width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find(' ', pos);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(pos, end - pos);
        pos = end + 1;
        const std::string longer = line.empty() ? word : line + ' ' + word;
        if (line.empty() || MeasureText(longer.c_str(), fontHeight).right + OutlineFor(fontHeight) <= width) {
            line = longer;
        } else {
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
}  // namespace

void DrawNotices() {
    // Measuring may add a notice (the font file that cannot be read): the texts are taken
    // as they are now.
    const std::vector<std::string> texts = ShownNotices();
    if (texts.empty()) return;
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const int pictureHeight = viewport[3] > 0 ? viewport[3] : 1;
    const int fontHeight = FontHeightFor(pictureHeight);
    // Pixels to units of the plane z = -1, which spans y from -1 to 1 and x from -4/3 to 4/3.
    const float unit = 2.0f / pictureHeight;
    const float halfWidth = 4.0f / 3.0f;
    const int margin = fontHeight / 2;
    const int width = static_cast<int>(2.0f * halfWidth / unit) - 2 * margin;

    std::vector<std::string> lines;
    for (const std::string& text : texts) {
        for (std::string& line : Wrap(text, fontHeight, width)) lines.push_back(std::move(line));
    }
    const int pitch = fontHeight * 3 / 2;

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    const float bandHeight = (static_cast<int>(lines.size()) * pitch + margin) * unit;
    glLoadIdentity();
    glTranslatef(-halfWidth, 1.0f - bandHeight, -1.0f);
    glColor4f(0.05f, 0.02f, 0.0f, 0.8f);
    DrawBar(2.0f * halfWidth, bandHeight);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int height = FitLabelHeight(lines[i].c_str(), fontHeight, width);
        const TextBox box = MeasureText(lines[i].c_str(), height);
        const float x = -(box.left + box.right) / 2.0f * unit;
        const float y = 1.0f - (static_cast<int>(i + 1) * pitch - fontHeight / 4) * unit;
        glLoadIdentity();
        glTranslatef(x, y, -1.0f);
        DrawLabel(lines[i].c_str(), height, 1.0f, 0.8f, 0.3f);
    }
    glPopMatrix();
    glPopAttrib();
}
