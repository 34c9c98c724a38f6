#include "view/world/terrain.h"


#include "tests/render/gl_test_context.h"
#include "tests/terrain/terrain_fixture.h"

#include <GL/glu.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <vector>

namespace {
using testterrain::Folder;

constexpr int kWidth = 320, kHeight = 240;

class TerrainDraw : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testgl::Context(kWidth, kHeight)) GTEST_SKIP() << "no display";
        testterrain::WriteLevelImages(folder, 65);
        folder.Text("level.lvl",
                    "scale=10 hscale=1 steps=2 areasize=65 elevation=height.tga texture=ground.bmp "
                    "detail=detail.tga sktop=top.bmp skbottom=bottom.bmp skleft=left.bmp "
                    "skright=right.bmp skfront=front.bmp skback=back.bmp");
    }
    void TearDown() override { testgl::FillExtensions(); }

    // The frame's fixed state: 90-degree projection, depth test, back faces culled,
    // texturing on unit 0, no lighting; the camera above the terrain looking across it.
    static std::vector<unsigned char> Render(Terrain& t, Vec3 eye = Vec3(0, 250, 300), Vec3 target = Vec3(0, 0, -100),
                                             Vec3 up = Vec3(0, 1, 0)) {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(1, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(90.0, double(kWidth) / kHeight, 1.0, 10000.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, target.x, target.y, target.z, up.x, up.y, up.z);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
        glColor3f(1, 1, 1);
        t.Draw();
        glFinish();
        std::vector<unsigned char> pixels(kWidth * kHeight * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    static const unsigned char* At(const std::vector<unsigned char>& px, int x, int y) {
        return &px[(y * kWidth + x) * 3];
    }
    Folder folder{"draw"};
};

TEST_F(TerrainDraw, GroundAndSkyFillTheView) {
    std::string error;
    Terrain t;
    ASSERT_TRUE(t.LoadLevel((folder / "level.lvl").c_str(), error)) << error;
    EXPECT_EQ(t.inBuffers, 1);
    const std::vector<unsigned char> px = Render(t);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Later draws (the display, the particles) are tinted by the current colour again.
    GLint mode = 0;
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);
    stbi_flip_vertically_on_write(1);
    stbi_write_png("terrain_view.png", kWidth, kHeight, 3, px.data(), kWidth * 3);

    int clear = 0;
    for (std::size_t i = 0; i < px.size(); i += 3) clear += px[i] == 255 && px[i + 1] == 0 && px[i + 2] == 255;
    EXPECT_EQ(clear, 0);
    // The sky (red faces) at the top of the view, the blue-green ground at the bottom.
    EXPECT_GT(At(px, kWidth / 2, kHeight - 5)[0], 200);
    const unsigned char* ground = At(px, kWidth / 2, 5);
    EXPECT_LT(ground[0], 100);
    EXPECT_GT(ground[1], ground[0]);
}

// Looking straight down just past each edge of the terrain shows the sea, in the colours of
// the sky wall beyond that edge, never the sky box's floor far below; the terrain itself
// still stands above the water.
TEST_F(TerrainDraw, SeaLiesBeyondEveryEdgeInTheColoursOfTheWallBeyondIt) {
    std::string error;
    Terrain t;
    ASSERT_TRUE(t.LoadLevel((folder / "level.lvl").c_str(), error)) << error;
    const unsigned char floorGreen = 120 + 25 * 1;  // the faces' green channels, as written
    struct Edge {
        const char* wall;
        Vec3 below;  // a point past the edge (the terrain spans -325..+295 on both axes)
        unsigned char green;
    } edges[] = {{"front", Vec3(0, 0, -420), 120 + 25 * 4},
                 {"back", Vec3(0, 0, 420), 120 + 25 * 5},
                 {"left", Vec3(-420, 0, 0), 120 + 25 * 2},
                 {"right", Vec3(420, 0, 0), 120 + 25 * 3}};
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.wall);
        const std::vector<unsigned char> px = Render(t, e.below + Vec3(0, 200, 0), e.below, Vec3(0, 0, -1));
        const unsigned char* middle = At(px, kWidth / 2, kHeight / 2);
        EXPECT_NE(middle[1], floorGreen);
        EXPECT_NEAR(middle[1], e.green, 2);
    }
    // Straight down over the middle: the ground.
    const std::vector<unsigned char> middle = Render(t, Vec3(0, 200, 0), Vec3(0, 0, 0), Vec3(0, 0, -1));
    EXPECT_LT(At(middle, kWidth / 2, kHeight / 2)[0], 100);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TerrainDraw, ClientArraysDrawTheSamePicture) {
    std::string error;
    Terrain inBuffers;
    ASSERT_TRUE(inBuffers.LoadLevel((folder / "level.lvl").c_str(), error)) << error;
    const std::vector<unsigned char> expected = Render(inBuffers);

    ext::glGenBuffersARB = nullptr;
    Terrain client;
    ASSERT_TRUE(client.LoadLevel((folder / "level.lvl").c_str(), error)) << error;
    EXPECT_EQ(client.inBuffers, 0);
    EXPECT_TRUE(Render(client) == expected);

    // Without the multitexture entry points the ground is drawn with its texture alone.
    ext::glActiveTextureARB = nullptr;
    ext::glClientActiveTextureARB = nullptr;
    const std::vector<unsigned char> single = Render(client);
    int clear = 0;
    for (std::size_t i = 0; i < single.size(); i += 3) clear += single[i] == 255 && single[i + 1] == 0 && single[i + 2] == 255;
    EXPECT_EQ(clear, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

}  // namespace
