/*
 * Builds small 3DS files from the fixture's chunk helpers, loads them with Model3DS::Load, draws
 * them in a GL fixture and reads pixels back to check textures, plain colours and damaged input.
 * Textures are looked up under data/texture, so each test writes its images there before Load.
 * Errors that Load reports are collected by Messages() and checked alongside the drawn result.
 */
#include "gl_fixture_3ds.h"
#include "model3ds/model3ds.h"

#include <stb/stb_image_write.h>

namespace {

using DrawTest = GlModelTest;

// Expected colours for ExpectNear; JPEG cases allow a wider margin (40) than flat colours (2),
// because JPEG coding shifts colours.
const std::array<int, 3> kRed = {255, 0, 0}, kGreen = {0, 255, 0}, kBlue = {0, 0, 255}, kWhite = {255, 255, 255},
                         kBlack = {0, 0, 0};

// 2 x 2: bottom row red, green; top row blue, white.
std::string Checker() { return Bmp24(2, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}); }

// Checker stores its bottom row first, so red must land at bottom left; an image uploaded upside
// down would put blue there.
TEST_F(DrawTest, BitmapTextureIsDrawnTheRightWayUp) {
    Write("data/texture/CHECK.BMP", Checker());
    const std::string file = Primary(Editor(Material("Check", 10, 10, 10, "CHECK.BMP") + Mesh(Square("S", -1, -1, 1, 1, "Check"))));
    Model3DS model;
    ASSERT_TRUE(model.Load(Write("m.3ds", file).c_str()));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(model.materials[0].textureIndex, 0);
    EXPECT_NE(model.textures[0], 0u);
    model.Draw();
    ExpectNear(Pixel(16, 16), kRed, 8, "bottom left");
    ExpectNear(Pixel(48, 16), kGreen, 8, "bottom right");
    ExpectNear(Pixel(16, 48), kBlue, 8, "top left");
    ExpectNear(Pixel(48, 48), kWhite, 8, "top right");
    // Drawing a textured object leaves GL_TEXTURE_2D enabled.
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(DrawTest, JpegTexturesAreDecoded) {
    // 16 x 16, stored top row first: blue above, red below; and a plain green one.
    std::vector<std::uint8_t> photo(16 * 16 * 3);
    // The first 128 pixels, rows 0 to 7, get blue and the rest get red; stbi_write_jpg writes the
    // first row at the top, so blue should be drawn on top.
    for (int i = 0; i < 16 * 16; ++i) photo[i * 3 + (i < 128 ? 2 : 0)] = 255;
    std::vector<std::uint8_t> green(16 * 16 * 3);
    for (int i = 0; i < 16 * 16; ++i) green[i * 3 + 1] = 255;
    std::filesystem::create_directories("data/texture");
    ASSERT_TRUE(stbi_write_jpg("data/texture/PHOTO.JPG", 16, 16, 3, photo.data(), 100));
    // Both the .JPG and the .JPEG extension are exercised.
    ASSERT_TRUE(stbi_write_jpg("data/texture/PLAIN.JPEG", 16, 16, 3, green.data(), 100));
    const std::string file = Primary(Editor(Material("Photo", 0, 0, 0, "PHOTO.JPG") + Material("Plain", 0, 0, 0, "PLAIN.JPEG") +
                                            Mesh(Square("L", -1, -1, 0, 1, "Photo")) + Mesh(Square("R", 0, -1, 1, 1, "Plain"))));
    Model3DS model;
    ASSERT_TRUE(model.Load(Write("m.3ds", file).c_str()));
    EXPECT_TRUE(Messages().empty());
    model.Draw();
    ExpectNear(Pixel(16, 8), kRed, 40, "photo bottom");
    ExpectNear(Pixel(16, 56), kBlue, 40, "photo top");
    ExpectNear(Pixel(48, 32), kGreen, 40, "plain");
}

// Each quadrant holds one case: no texture, a missing file, a lower-case extension, and a material
// name that matches no material.
TEST_F(DrawTest, ObjectsWithoutUsableTextureDrawInTheirColour) {
    Write("data/texture/low.bmp", Checker());
    const std::string file = Primary(Editor(
        Material("Plain", 200, 100, 50) + Material("Gone", 0, 0, 255, "GONE.BMP") + Material("Lower", 0, 255, 0, "low.bmp") +
        Mesh(Square("Plain", -1, -1, 0, 0, "Plain")) + Mesh(Square("Gone", 0, -1, 1, 0, "Gone")) +
        Mesh(Square("Lower", -1, 0, 0, 1, "Lower")) + Mesh(Square("Nobody", 0, 0, 1, 1, "nobody"))));
    Model3DS model;
    ASSERT_TRUE(model.Load(Write("m.3ds", file).c_str()));
    // A missing bitmap is reported and leaves only its material untextured.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, "Error!");
    EXPECT_EQ(Messages()[0].second, "data/texture/GONE.BMP");
    // The missing bitmap leaves material 1 without a texture name, so that object draws in its
    // colour (0, 0, 255).
    EXPECT_EQ(model.textures[1], 0u);
    model.Draw();
    ExpectNear(Pixel(16, 16), {200, 100, 50}, 2, "untextured");
    ExpectNear(Pixel(48, 16), kBlue, 2, "missing bitmap");
    // The extension test is case-sensitive: ".bmp" gets a texture without an image.
    ExpectNear(Pixel(16, 48), kWhite, 2, "lower-case extension");
    // A group naming no material keeps material 0.
    ExpectNear(Pixel(48, 48), {200, 100, 50}, 2, "unknown material");
}

TEST_F(DrawTest, MaterialsPastTheTextureTableKeepTheirColour) {
    Write("data/texture/CHECK.BMP", Checker());
    std::string materials;
    // The loop makes kMaxTextures + 1 materials, 101 here, and gives M100 the blue level 100;
    // drawn through Checker it would show red, green, blue or white, so (0, 0, 100) proves no
    // texture was bound.
    for (int i = 0; i <= Model3DS::kMaxTextures; ++i) materials += Material("M" + std::to_string(i), 0, 0, std::uint8_t(i), "CHECK.BMP");
    const std::string file = Primary(Editor(materials + Mesh(Square("Last", -1, -1, 1, 1, "M100"))));
    Model3DS model;
    ASSERT_TRUE(model.Load(Write("m.3ds", file).c_str()));
    EXPECT_EQ(model.materialCount, 101);
    EXPECT_EQ(model.materials[100].textureIndex, 100);
    EXPECT_TRUE(model.objects[0].hasTexture);
    model.Draw();
    ExpectNear(Pixel(32, 32), {0, 0, 100}, 2, "101st material");
}

// A file cut short in its keyframer data, after all meshes, or inside its second object:
// the objects and materials read whole before the damage are drawn, and the damage is
// still reported.
TEST_F(DrawTest, FileCutShortKeepsWhatWasReadWholeBeforeTheDamage) {
    Write("data/texture/CHECK.BMP", Checker());
    const std::string editor = Editor(Material("Check", 0, 0, 0, "CHECK.BMP") + Material("Blue", 0, 0, 255) +
                                      Mesh(Square("Left", -1, -1, 0, 1, "Check")) + Mesh(Square("Right", 0, -1, 1, 1, "Blue")));
    // A keyframer chunk of 200 bytes follows the editor data, so cutting 100 bytes off the end
    // leaves both meshes whole.
    const std::string whole = Primary(editor + Chunk(0xB000, Chunk(0xB002, std::string(200, '\1'))));
    const struct {
        const char* label;
        std::size_t size;
        std::size_t objects;
    } cases[] = {
        {"keyframer cut", whole.size() - 100, 2},
        {"second object cut", whole.find("Right") + 20, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Messages().clear();
        // Clearing between cases stops the blue of the first case from showing through where the
        // second expects black.
        glClear(GL_COLOR_BUFFER_BIT);
        const std::string path = Write("cut.3ds", whole.substr(0, c.size));
        Model3DS model;
        EXPECT_FALSE(model.Load(path.c_str()));
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0].first, "Error");
        EXPECT_EQ(Messages()[0].second, "The 3DS file " + path + " is damaged: only what comes before the damage was loaded!");
        ASSERT_EQ(model.objects.size(), c.objects);
        EXPECT_EQ(model.objectCount, std::int32_t(c.objects));
        EXPECT_EQ(model.materialCount, 2);
        // Normals are still computed for the objects kept after a failed Load.
        EXPECT_FALSE(model.objects[0].normals.empty());
        model.Draw();
        ExpectNear(Pixel(8, 16), kRed, 24, "textured left object");
        ExpectNear(Pixel(48, 32), c.objects == 2 ? kBlue : kBlack, 8, "right object");
    }
}

TEST_F(DrawTest, FacesAndCoordinatesOutsideTheObjectAreNeverRead) {
    Write("data/texture/CHECK.BMP", Checker());
    // No materials at all; the second face names vertex 99 of four.
    MeshSpec broken = Square("Broken", -1, -1, 1, 1, "");
    // The first face (0, 1, 2) is valid; the second names vertex 99 of four and is dropped, and
    // with no materials the kept face draws white.
    broken.faces = {0, 1, 2, 0, 2, 99};
    Model3DS bare;
    ASSERT_TRUE(bare.Load(Write("bare.3ds", Primary(Editor(Mesh(broken)))).c_str()));
    bare.Draw();
    ExpectNear(Pixel(48, 16), kWhite, 2, "valid face");
    ExpectNear(Pixel(16, 48), kBlack, 2, "face left out");

    // Two texture coordinates for four vertices: drawn without texture coordinates.
    MeshSpec few = Square("Few", -1, -1, 1, 1, "Check");
    // Four floats make two UV pairs for four vertices.
    few.uv = {1, 1, 1, 1};
    Model3DS textured;
    ASSERT_TRUE(textured.Load(Write("few.3ds", Primary(Editor(Material("Check", 0, 0, 0, "CHECK.BMP") + Mesh(few)))).c_str()));
    EXPECT_EQ(textured.objects[0].texVertexCount, 2);
    // Since Draw sends no coordinates for this object, the whole square samples the texture at the
    // coordinate set here, (0.25, 0.25), which is Checker's red bottom-left texel.
    glTexCoord2f(0.25f, 0.25f);
    textured.Draw();
    ExpectNear(Pixel(48, 48), kRed, 8, "texture coordinate left as it was");
}

}  // namespace
