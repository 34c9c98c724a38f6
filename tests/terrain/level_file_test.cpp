/*
 * Loads level files through the terrain and checks three things: how keys and values are read,
 * which images are loaded and with which texture settings, and how a failure stops the load part
 * way. It also checks that the load used without a window builds the same simulation level as the
 * windowed one. Each test writes its files into a Folder and needs a GL context, so every test
 * skips when none can be made.
 */
#include "view/world/terrain.h"
#include "program/level_file.h"

#include "platform/load_result.h"

#include "tests/render/gl_test_context.h"
#include "tests/terrain/same_tree.h"
#include "tests/terrain/terrain_fixture.h"

#include <cstring>
#include <set>

#include <gtest/gtest.h>

namespace {
using testterrain::Folder;

class LevelFile : public ::testing::Test {
protected:
    // Texture uploads and the sky display list need a current GL context, so without a display the
    // test skips rather than fails.
    void SetUp() override {
        if (!testgl::Context()) GTEST_SKIP() << "no display";
    }
    // This leaves the queried texture bound to GL_TEXTURE_2D. v starts at -1, so a query that
    // writes nothing shows up as a mismatch.
    static GLint TextureParam(GLuint name, GLenum what) {
        glBindTexture(GL_TEXTURE_2D, name);
        GLint v = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
        return v;
    }
    // This is the state of a Terrain whose load failed or never ran. It has no vertices, quadtree
    // or sky list, Draw still returns true, and the height queries fall back to 0 and to no
    // contact, even for a point 100 below.
    static void ExpectNotBuilt(Terrain& t) {
        EXPECT_EQ(t.vertexCount, 0);
        EXPECT_EQ(t.level.quadRoot, nullptr);
        EXPECT_EQ(t.skyList, 0u);
        EXPECT_TRUE(t.Draw());
        EXPECT_EQ(t.level.HeightAt(Vec3(0, 0, 0)), 0.0f);
        EXPECT_FALSE(t.level.TouchesGround(Vec3(0, -100, 0), 1.0f));
    }
};

TEST_F(LevelFile, KeysValuesAndImagePaths) {
    Folder f("keys");
    testterrain::WriteLevelImages(f, 17);
    f.Image("a=b.bmp", testimg::Bmp(2, 2, 24, testimg::Fill(2, 2, {1, 2, 3})));
    // Keys match whatever their case, and unknown keys, stray words and leading '=' signs are
    // passed over. A value runs to the next whitespace and may hold '=', as in a=b.bmp. Numbers
    // take a C-style base, so steps=010 is octal 8 and areasize=0x11 is hexadecimal 17. After
    // radius=5, the unreadable radius=abc leaves 5 in place.
    f.Text("level.lvl",
           "Radius=5 radius=abc MAXHEIGHT=300\n\tminheight=10.5 scale=2 steps=010 areasize=0x11\n"
           "==hscale=0.5 junkword unknown=3 elevation=height.tga texture=a=b.bmp detail=detail.tga\n"
           "sktop=top.bmp skbottom=bottom.bmp skleft=left.bmp skright=right.bmp\n"
           "skfront=front.bmp skback=back.bmp\n");
    Terrain t;
    // The image names are joined to the level's folder with its backslash.
    const std::string path = f.path.string() + "\\level.lvl";
    ASSERT_TRUE(t.LoadLevel(path.c_str()));
    EXPECT_EQ(t.level.radius, 5.0f);
    EXPECT_EQ(t.level.maxHeight, 300.0f);
    EXPECT_EQ(t.level.minHeight, 10.5f);
    EXPECT_EQ(t.level.scale, 2.0f);
    EXPECT_EQ(t.level.heightScale, 0.5f);
    EXPECT_EQ(t.level.steps, 8);
    EXPECT_EQ(t.level.areaSize, 17);
    EXPECT_EQ(t.level.elevation.width, 17);
    EXPECT_EQ(t.level.elevation.samples.size(), 17u * 17u);
    EXPECT_EQ(t.vertexCount, 8);
    EXPECT_NE(t.level.quadRoot, nullptr);
    EXPECT_NE(t.skyList, 0u);

    // The ground texture is filtered linearly and repeats across the terrain, while the detail
    // texture uses nearest filtering.
    EXPECT_NE(t.groundTexture, 0u);
    EXPECT_EQ(TextureParam(t.groundTexture, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TextureParam(t.groundTexture, GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_NE(t.detailTexture, 0u);
    EXPECT_EQ(TextureParam(t.detailTexture, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    // Each of the six sky faces clamps on both axes, so its edges do not sample texels from the
    // opposite side.
    for (GLuint sky : {t.skyTop, t.skyBottom, t.skyLeft, t.skyRight, t.skyFront, t.skyBack}) {
        EXPECT_NE(sky, 0u);
        EXPECT_EQ(TextureParam(sky, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
        EXPECT_EQ(TextureParam(sky, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    }
}

TEST_F(LevelFile, WithoutHscaleTheTerrainIsFlat) {
    Folder f("flat");
    testterrain::WriteLevelImages(f, 9);
    // With no hscale key, heightScale stays zero, so every sample scales to height 0. Areasize 9
    // at steps 1 gives 8 x 8 cells of two triangles each, 128 in all.
    f.Text("level.lvl", "scale=3 steps=1 areasize=9 elevation=height.tga");
    Terrain t;
    ASSERT_TRUE(t.LoadLevel((f / "level.lvl").c_str()));
    ASSERT_EQ(t.level.triangles.size(), 128u);
    for (const Triangle& triangle : t.level.triangles)
        for (const Vec3& c : triangle.corners) ASSERT_EQ(c.y, 0.0f);
    EXPECT_EQ(t.level.HeightAt(Vec3(5, 0, 5)), 0.0f);
}

TEST_F(LevelFile, FailingImageStopsTheLoad) {
    Folder f("fail");
    testterrain::WriteLevelImages(f, 9);
    // missing.bmp is absent from the folder, and maxheight and skback come after it in the file.
    f.Text("level.lvl",
           "radius=5 scale=3 steps=1 areasize=9 elevation=height.tga texture=ground.bmp "
           "sktop=missing.bmp maxheight=7 skback=back.bmp");
    Terrain t;
    // The failure text is the path that could not be opened, followed by the reason.
    EXPECT_EQ(t.LoadLevel((f / "level.lvl").c_str()).failure,
              f / "missing.bmp" + ": cannot be opened: No such file or directory");
    // What came before the failing image has taken effect, nothing after it.
    EXPECT_EQ(t.level.radius, 5.0f);
    EXPECT_NE(t.groundTexture, 0u);
    EXPECT_FALSE(t.level.elevation.samples.empty());
    EXPECT_EQ(t.level.maxHeight, 0.0f);
    EXPECT_EQ(t.skyBack, 0u);
    ExpectNotBuilt(t);

    // A level file that does not exist fails the same way and leaves nothing built.
    Terrain none;
    EXPECT_EQ(none.LoadLevel((f / "absent.lvl").c_str()).failure,
              f / "absent.lvl" + ": cannot be opened: No such file or directory");
    ExpectNotBuilt(none);
}

TEST_F(LevelFile, ElevationThatCannotCarryTheGridFails) {
    Folder f("grid");
    // Byte counts are width x height x bytes per pixel: 81 for 9 x 9 at 8 bits, 72 for 8 x 9 or 9
    // x 8, and 243 for 9 x 9 at 24 bits.
    f.Image("h9.tga", testimg::Tga(9, 9, 8, testimg::Bytes(81, 1)));
    f.Image("narrow.tga", testimg::Tga(8, 9, 8, testimg::Bytes(72, 1)));
    f.Image("short.tga", testimg::Tga(9, 8, 8, testimg::Bytes(72, 1)));
    f.Image("rgb.tga", testimg::Tga(9, 9, 24, testimg::Bytes(243, 1)));
    // Each line breaks the grid a different way: an image one sample too narrow or too short, a
    // 24-bit image instead of 8-bit, steps of zero or below, areasize zero, or no elevation image
    // at all. All of them report the same grid failure.
    const char* levels[] = {
        "scale=1 steps=1 areasize=9 elevation=narrow.tga",
        "scale=1 steps=1 areasize=9 elevation=short.tga",
        "scale=1 steps=1 areasize=9 elevation=rgb.tga",
        "scale=1 steps=0 areasize=9 elevation=h9.tga",
        "scale=1 steps=-2 areasize=9 elevation=h9.tga",
        "scale=1 steps=1 areasize=0 elevation=h9.tga",
        "scale=1 steps=1 areasize=9",
    };
    for (const char* level : levels) {
        SCOPED_TRACE(level);
        f.Text("level.lvl", level);
        Terrain t;
        EXPECT_EQ(t.LoadLevel((f / "level.lvl").c_str()).failure,
                  f / "level.lvl" + ": its elevation image does not carry its grid (areasize and steps)");
        ExpectNotBuilt(t);
    }
}

// The load for a run without a window gives the simulation exactly what the windowed load
// builds, and fails where it fails.
TEST_F(LevelFile, SimulationLoadMatchesTheWindowedLoadWithoutGraphics) {
    Folder f("headless");
    testterrain::WriteLevelImages(f, 37);
    const std::string images =
        " elevation=height.tga texture=ground.bmp detail=detail.tga sktop=top.bmp skbottom=bottom.bmp"
        " skleft=left.bmp skright=right.bmp skfront=front.bmp skback=back.bmp";
    // The first two levels use the full image set with different numbers. The third stops on a
    // missing sky image, and the fourth asks for a 40-sample grid from 37-sample images.
    const std::string levels[] = {
        "radius=90 maxheight=60 minheight=4 scale=2.5 hscale=0.75 areasize=37 steps=3" + images,
        "scale=7 hscale=1.5 areasize=33 steps=1" + images,
        "radius=5 scale=3 steps=1 areasize=9 elevation=height.tga sktop=missing.bmp",
        "scale=3 steps=1 areasize=40 elevation=height.tga",
    };
    std::set<std::uint64_t> worlds;
    for (const std::string& level : levels) {
        SCOPED_TRACE(level);
        f.Text("level.lvl", level);
        Level headless;
        const LoadResult loaded = LoadLevelForSimulation((f / "level.lvl").c_str(), headless);
        Terrain drawn;
        // Both loads must fail alike, with the same message, before anything else is compared.
        ASSERT_EQ(drawn.LoadLevel((f / "level.lvl").c_str()).failure, loaded.failure);
        const Level& windowed = drawn.level;
        // Replays and peers compare worlds by this hash: the two loads agree, other levels differ.
        EXPECT_EQ(headless.SimulationHash(), windowed.SimulationHash());
        // insert returns false on a repeated hash, so each of the four levels, failed loads
        // included, must hash differently from the others.
        EXPECT_TRUE(worlds.insert(headless.SimulationHash()).second);
        const float numbers[] = {headless.radius, headless.maxHeight, headless.minHeight, headless.scale,
                                 headless.heightScale, float(headless.steps), float(headless.areaSize)};
        const float windowedNumbers[] = {windowed.radius, windowed.maxHeight, windowed.minHeight, windowed.scale,
                                         windowed.heightScale, float(windowed.steps), float(windowed.areaSize)};
        // memcmp compares the numbers bit for bit, so values that are equal as floats but differ
        // in their bits, such as 0 and -0, would count as different.
        EXPECT_EQ(std::memcmp(numbers, windowedNumbers, sizeof numbers), 0);
        // Geometry is compared only after a successful load, because quadRoot is dereferenced
        // below and a failed load leaves it null.
        if (!loaded) continue;

        ASSERT_EQ(headless.triangles.size(), windowed.triangles.size());
        EXPECT_EQ(std::memcmp(headless.triangles.data(), windowed.triangles.data(),
                              sizeof(Triangle) * headless.triangles.size()),
                  0);
        ExpectSameTree(*headless.quadRoot, *windowed.quadRoot);
        // The probes run 3 units past each edge of the area, in steps of 0.7 in x and 1.3 in z, so
        // they land between grid lines and also test the clamping outside.
        const float edge = float(headless.areaSize) * headless.scale / 2;
        for (float x = -edge - 3; x <= edge + 3; x += 0.7f) {
            for (float z = -edge - 3; z <= edge + 3; z += 1.3f) {
                const Vec3 p(x, 10.0f, z);
                ASSERT_EQ(headless.HeightAt(p), windowed.HeightAt(p));
                ASSERT_EQ(headless.TouchesGround(p, 9.5f), windowed.TouchesGround(p, 9.5f));
            }
        }
    }
}

}  // namespace
