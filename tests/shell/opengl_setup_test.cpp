#include "shell/opengl_setup.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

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

}  // namespace
