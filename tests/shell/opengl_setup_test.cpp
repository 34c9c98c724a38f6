#include "view/opengl_setup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "view/game_font.h"
#include "view/overlay.h"
#include "platform/glcontext.h"
#include "platform/gl_extensions.h"

namespace fs = std::filesystem;

namespace {

WindowHandle window = nullptr;
fs::path folder;
fs::path previousFolder;

std::intptr_t TestProc(WindowHandle w, std::uint32_t id, std::uintptr_t wp, std::intptr_t lp) {
    return DefaultWindowProc(w, id, wp, lp);
}

std::string ReadLog() {
    std::ifstream in(folder / "gfxlog.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Extensions() {
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}

// The driver's lookup, less the names listed here.
const char* const* withheld = nullptr;
void* LookupWithout(const char* name) {
    for (const char* const* n = withheld; *n; ++n) {
        if (std::strcmp(*n, name) == 0) return nullptr;
    }
    return GetGlProcAddress(name);
}

class OpenGLSetupTest : public testing::Test {
protected:
    // One window and context for the suite, in a folder of its own that holds the font.
    static void SetUpTestSuite() {
        if (!std::getenv("DISPLAY")) return;
        previousFolder = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "corv_gl_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        fs::copy_file(FONT_FILE, folder / "BORG9.ttf");
        fs::current_path(folder);
        RegisterWindowClass("GlTest", TestProc);
        window = CreateGameWindow("GlTest", "gl test", 0, 0, 1024, 768);
        initialized = InitOpenGL(window);
    }
    static void TearDownTestSuite() {
        if (folder.empty()) return;
        // The window and its context stay until the process ends, as in the game.
        fs::current_path(previousFolder);
        fs::remove_all(folder);
    }
    void SetUp() override {
        if (!window) GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(initialized);
        fs::remove_all(folder / "gfxlog.txt");
    }
    static inline bool initialized = false;
};

TEST_F(OpenGLSetupTest, FixedStateAndProjection) {
    for (GLenum cap : {GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHT0, GL_LIGHTING, GL_COLOR_MATERIAL})
        EXPECT_TRUE(glIsEnabled(cap)) << cap;
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1024);
    EXPECT_EQ(viewport[3], 768);
    GLfloat m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_NEAR(m[0], 0.75f, 1e-5f);  // 90 degrees: cot(45) / (1024 / 768)
    EXPECT_NEAR(m[5], 1.0f, 1e-5f);
    GLint depthBits = 0, doubleBuffer = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffer);
    EXPECT_GE(depthBits, 16);
    EXPECT_TRUE(doubleBuffer);
}

TEST_F(OpenGLSetupTest, FontListsDrawGlyphsAndAdvanceByTheRequestedWidth) {
    ASSERT_NE(FontListBase, 0u);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, 1024, 0, 768, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2i(100, 100);
    const char text[] = "Wi";
    for (const char* c = text; *c; ++c) glCallList(FontListBase + (*c - 32));
    GLfloat pos[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
    // A fixed-pitch face whose average width is 30 pixels: each glyph moves on by 30.
    EXPECT_NEAR(pos[0], 160.0f, 1.0f);
    static GLubyte pixels[80 * 40 * 3];
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(100, 95, 80, 40, GL_RGB, GL_UNSIGNED_BYTE, pixels);
    int lit = 0;
    for (GLubyte p : pixels) lit += p > 128;
    EXPECT_GT(lit, 3 * 100);  // 24-pixel glyphs leave far more than 100 pixels set
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

TEST_F(OpenGLSetupTest, LogHoldsOnlyTheExtensionsWhenEveryEntryPointIsThere) {
    ASSERT_TRUE(ProbeCapabilities());
    EXPECT_EQ(ReadLog(), Extensions());
    EXPECT_NE(ext::glClientActiveTextureARB, nullptr);
    EXPECT_NE(ext::glBufferDataARB, nullptr);
}

TEST_F(OpenGLSetupTest, MissingEntryPointsAreLoggedInOrderAndLeftNull) {
    const char* const missing[] = {"glClientActiveTextureARB", "glGenBuffersARB", nullptr};
    withheld = missing;
    ASSERT_TRUE(ProbeCapabilities(LookupWithout));
    EXPECT_EQ(ReadLog(), Extensions() +
                             "No glClientActiveTextureARB Multitexturing support: no "
                             "DT3,Lightmapping and Reflections"
                             "\nCannot use VBO no glGenBuffersARB");
    EXPECT_EQ(ext::glClientActiveTextureARB, nullptr);
    EXPECT_EQ(ext::glGenBuffersARB, nullptr);
    EXPECT_NE(ext::glActiveTextureARB, nullptr);
    EXPECT_NE(ext::glBufferDataARB, nullptr);
}

TEST_F(OpenGLSetupTest, EntryPointsAreFilledWhenTheLogCannotBeWritten) {
    const char* const none[] = {nullptr};
    withheld = none;
    ProbeCapabilities(LookupWithout);  // fills every slot
    const char* const missing[] = {"glBindBufferARB", nullptr};
    withheld = missing;
    fs::remove(folder / "gfxlog.txt");
    fs::create_directory(folder / "gfxlog.txt");  // cannot be opened as a file
    EXPECT_TRUE(ProbeCapabilities(LookupWithout));
    EXPECT_EQ(ext::glBindBufferARB, nullptr);
    EXPECT_NE(ext::glGenBuffersARB, nullptr);
}

// Pixels drawn by `draw` with the raster position at (100, 100) of a window-sized orthographic
// view over a grey background: the box of those that are no longer grey, as left, right,
// bottom, top (right and top exclusive); all 0 when none changed.
TextBox InkBox(const std::function<void()>& draw) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, viewport[2], 0, viewport[3], -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslatef(100, 100, 0);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(0, 0, 0, 0);
    glColor3f(1, 1, 1);
    draw();
    // A viewport larger than the 1024 x 768 window reaches past what can be read back.
    const int w = std::min(viewport[2], 1024), h = std::min(viewport[3], 768);
    std::vector<GLubyte> pixels(std::size_t(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    TextBox box{INT_MAX, INT_MIN, INT_MAX, INT_MIN};
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const GLubyte* p = &pixels[(std::size_t(y) * w + x) * 3];
            if (std::abs(p[0] - 128) < 4 && std::abs(p[1] - 128) < 4 && std::abs(p[2] - 128) < 4) continue;
            box = {std::min(box.left, x - 100), std::max(box.right, x - 99), std::min(box.bottom, y - 100),
                   std::max(box.top, y - 99)};
        }
    }
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    return box.left == INT_MAX ? TextBox{} : box;
}

// Every picture shows its text as 1024 x 768 does, scaled with the picture's height: the
// characters' advance and height keep their share of the picture, and 768 keeps exactly
// the 30-pixel advance it always had.
TEST_F(OpenGLSetupTest, TextKeepsItsSizeRelativeToThePicture) {
    for (int height : {480, 600, 768, 960, 768}) {
        SetProjection(height * 4 / 3, height);
        GLfloat end[4] = {};
        const TextBox ink = InkBox([&] {
            glRasterPos2i(0, 0);
            for (int i = 0; i < 10; ++i) glCallList(FontListBase + ('W' - 32));
            glGetFloatv(GL_CURRENT_RASTER_POSITION, end);
        });
        const float scale = height / 768.0f;
        const float advance = (end[0] - 100.0f) / 10.0f;
        if (height == 768) {
            EXPECT_EQ(advance, 30.0f);
        }
        EXPECT_NEAR(advance, 30.0f * scale, 30.0f * scale * 0.04f) << height;
        // Capital W stands about 17.5 pixels tall at 768.
        EXPECT_NEAR(ink.top - ink.bottom, 17.5f * scale, 1.5f) << height;
        EXPECT_NEAR(ink.right - ink.left, 10 * 30.0f * scale, 10 * 30.0f * scale * 0.05f) << height;
    }
    SetProjection(1024, 768);
}

// What a label draws, its outline included, lies exactly in the box measured for it, at
// every size it may be drawn at: the menu's layout relies on the measure.
TEST_F(OpenGLSetupTest, LabelsDrawWithinTheirMeasuredBox) {
    const char* const text = "Fire: press a key";
    for (int height : {8, 11, 15, 24, 30, 38}) {
        const TextBox drawn = InkBox([&] { DrawLabel(text, height); });
        const TextBox measured = MeasureText(text, height);
        const int outline = OutlineFor(height);
        EXPECT_EQ(drawn.left, measured.left - outline) << height;
        EXPECT_EQ(drawn.right, measured.right + outline) << height;
        EXPECT_EQ(drawn.bottom, measured.bottom - outline) << height;
        EXPECT_EQ(drawn.top, measured.top + outline) << height;
    }
}

}  // namespace
