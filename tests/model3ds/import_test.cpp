/*
 * Hand-built 3DS files are imported to check which objects and materials are read, how vertex
 * normals are computed, how float colours, overlong names and mismatched counts are handled, and
 * that each broken file gives exactly one message. The files come from the fixture's byte helpers
 * and are written into the test's own folder, where the fixture's sink captures any message.
 */
#include "fixture_3ds.h"
#include "model3ds/model3ds.h"

#include <cmath>

namespace {

using ImportTest = Model3DSTest;

// Material Red is index 0 and Skin (textured) is index 1; the 70 000-byte chunk needs more than 16
// bits in its length field, and Tail sits directly in the primary chunk after it.
std::string RichFile() {
    MeshSpec quad = Square("Quad", -1, -1, 1, 1, "Skin");
    return Primary(Version(3) +
                   Editor(Material("Red", 255, 0, 0) + Material("Skin", 1, 2, 3, "SKIN.BMP") + Mesh(quad) +
                          Chunk(0x4F00, std::string(40, 'x'))) +
                   Chunk(0xB000, Chunk(0xB002, std::string(70000, '\x7f'))) +
                   Mesh({"Tail", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, "Red", {}}));
}

TEST_F(ImportTest, ReadsObjectsAndMaterialsAndSkipsOtherChunksWhole) {
    Model3DS model;
    ASSERT_TRUE(model.Import(Write("rich.3ds", RichFile()).c_str()));
    EXPECT_TRUE(Messages().empty());

    ASSERT_EQ(model.materialCount, 2);
    ASSERT_EQ(model.materials.size(), 2u);
    EXPECT_STREQ(model.materials[0].name, "Red");
    EXPECT_STREQ(model.materials[0].textureFile, "");
    EXPECT_EQ(model.materials[0].color[0], 255);
    EXPECT_STREQ(model.materials[1].textureFile, "SKIN.BMP");
    EXPECT_EQ(model.materials[1].color[2], 3);

    // The quad follows an unknown chunk inside the editor data; the tail object follows
    // a 70 000-byte keyframer chunk directly inside the primary chunk.
    ASSERT_EQ(model.objectCount, 2);
    ASSERT_EQ(model.objects.size(), 2u);
    const Object3DS& quad = model.objects[0];
    EXPECT_STREQ(quad.name, "Quad");
    EXPECT_EQ(quad.vertexCount, 4);
    EXPECT_EQ(quad.faceCount, 2);
    EXPECT_EQ(quad.texVertexCount, 4);
    // Square(-1, -1, 1, 1) stores vertex 2 as (1, 1, 0).
    EXPECT_EQ(quad.vertices[2].x, 1.0f);
    EXPECT_EQ(quad.vertices[2].y, 1.0f);
    // Square's second face is {0, 2, 3}, the two faces sharing vertices 0 and 2.
    EXPECT_EQ(quad.faces[1].vertexIndex[0], 0);
    EXPECT_EQ(quad.faces[1].vertexIndex[1], 2);
    EXPECT_EQ(quad.faces[1].vertexIndex[2], 3);
    // The face list's material group is met after the faces, as a chunk of the mesh.
    EXPECT_EQ(quad.materialIndex, 1);
    EXPECT_TRUE(quad.hasTexture);
    // Vertices 0 and 2, shared by both faces, have one texture coordinate each.
    EXPECT_EQ(quad.texVertices[2].u, 1.0f);
    EXPECT_EQ(quad.texVertices[2].v, 1.0f);
    // One normal per vertex; a counter-clockwise square in z = 0 gives each exactly (0, 0, 1).
    ASSERT_EQ(quad.normals.size(), 4u);
    for (const Vec3& n : quad.normals) EXPECT_EQ(n.z, 1.0f);

    const Object3DS& tail = model.objects[1];
    EXPECT_STREQ(tail.name, "Tail");
    EXPECT_EQ(tail.materialIndex, 0);
    EXPECT_FALSE(tail.hasTexture);
    EXPECT_EQ(tail.texVertexCount, 0);
}

// Face 0 (0,0,0),(4,0,0),(0,4,0) has area 8 and normal +z; face 1 (0,0,0),(0,0,-1),(0,1,0) has
// area 0.5 and normal +x. Summed by area, (0.5, 0, 8) gives z / x = 16 before normalising; vertex
// 1 touches only face 0, so its normal stays exactly +z.
TEST_F(ImportTest, NormalsAreWeightedByFaceArea) {
    // Vertex 0 is shared by a large face in the z = 0 plane and a small one in x = 0.
    Model3DS model;
    const std::string file = Primary(Editor(Mesh(
        {"Fold", {0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0, -1, 0, 1, 0}, {0, 1, 2, 0, 3, 4}, "", {}})));
    ASSERT_TRUE(model.Import(Write("fold.3ds", file).c_str()));
    const Vec3 n = model.objects[0].normals[0];
    EXPECT_NEAR(n.z / n.x, 16.0f, 1e-4f);  // areas 8 and 0.5
    EXPECT_NEAR(n.x * n.x + n.y * n.y + n.z * n.z, 1.0f, 1e-5f);
    EXPECT_EQ(model.objects[0].normals[1].z, 1.0f);
}

// Float channels 0.5, 1.0, 2.0 become 128, 255, 255: 0.5 * 255 = 127.5 rounds up and 2.0 is
// clamped. Names of 300 bytes are cut to kName3DSSize - 1 characters; the extra stored vertex is
// ignored and the five announced texture coordinates are kept, the missing four as zero.
TEST_F(ImportTest, ColoursNamesAndOversizedChunks) {
    const std::string longName(300, 'n');
    // A float colour, then a second (gamma) colour sub-chunk that must not overwrite it.
    const std::string floatColour = Chunk(0xAFFF, Chunk(0xA000, Str("F")) +
                                                     Chunk(0xA020, Chunk(0x0010, F32(0.5f) + F32(1.0f) + F32(2.0f)) +
                                                                       Chunk(0x0012, std::string{9, 9, 9})));
    const std::string longMaterial = Chunk(0xAFFF, Chunk(0xA000, Str(longName)));
    // One vertex announced, two stored; five texture coordinates announced, one stored.
    const std::string mesh = Chunk(
        0x4000, Str(longName) +
                    Chunk(0x4100, Chunk(0x4110, U16(1) + F32(1) + F32(2) + F32(3) + F32(4) + F32(5) + F32(6)) +
                                      Chunk(0x4140, U16(5) + F32(0.5f) + F32(0.25f)) +
                                      Chunk(0x4130, Str("nobody") + U16(0))));
    Model3DS model;
    ASSERT_TRUE(model.Import(Write("odd.3ds", Primary(Editor(floatColour + longMaterial + mesh))).c_str()));
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(model.materials.size(), 2u);
    EXPECT_EQ(model.materials[0].color[0], 128);
    EXPECT_EQ(model.materials[0].color[1], 255);
    EXPECT_EQ(model.materials[0].color[2], 255);
    EXPECT_EQ(std::string(model.materials[1].name), std::string(kName3DSSize - 1, 'n'));

    const Object3DS& object = model.objects.at(0);
    EXPECT_EQ(std::string(object.name), std::string(kName3DSSize - 1, 'n'));
    ASSERT_EQ(object.vertices.size(), 1u);
    EXPECT_EQ(object.vertices[0].z, 3.0f);
    ASSERT_EQ(object.texVertices.size(), 5u);
    EXPECT_EQ(object.texVertices[0].v, 0.25f);
    EXPECT_EQ(object.texVertices[4].u, 0.0f);
    // A group naming no known material keeps index 0 and no texture.
    EXPECT_EQ(object.materialIndex, 0);
    EXPECT_FALSE(object.hasTexture);
}

// loads is what Import should return; every case expects exactly one captured message.
struct FailureCase {
    const char* label;
    std::string bytes;  // no file at all when empty
    const char* title;
    const char* text;   // %s stands for the path
    bool loads;
};

class ImportFailureTest : public Model3DSTest, public ::testing::WithParamInterface<FailureCase> {};

// Wraps the vertex chunk in depth mesh chunks; at 5000 levels Import is expected to report damage
// rather than load.
std::string NestedMeshes(int depth) {
    std::string inner = Chunk(0x4110, U16(0));
    for (int i = 0; i < depth; ++i) inner = Chunk(0x4100, inner);
    return Primary(Editor(Chunk(0x4000, Str("deep") + inner)));
}

const char* const kDamaged = "The 3DS file %s is damaged and could not be loaded!";
const std::string kOneObject = Mesh({"T", {0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2}, "", {}});

// past_parent's child claims 500 bytes while its parent holds far fewer, and the padding after it
// makes the file long enough, so only the parent's bound is broken; zero_length gives a length
// smaller than the 6-byte header; faces_past_chunk announces 100 faces in 16 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, ImportFailureTest,
    ::testing::Values(
        FailureCase{"missing", "", "Error", "Unable to find the file: %s!", false},
        FailureCase{"editor_first", Chunk(0x3D3D, kOneObject), "Error", "Unable to load PRIMARY chuck from file: %s!", false},
        FailureCase{"too_short", "MM", "Error", "Unable to load PRIMARY chuck from file: %s!", false},
        FailureCase{"version_4", Primary(Version(4) + Editor(kOneObject)), "Warning",
                    "This 3DS file is over version 3 so it may load incorrectly", true},
        FailureCase{"truncated", Primary(Editor(kOneObject)).substr(0, 40), "Error", kDamaged, false},
        FailureCase{"past_parent", Primary(Chunk(0x3D3D, U16(0x4000) + U32(500) + Str("x"))) + std::string(600, '\0'),
                    "Error", kDamaged, false},
        FailureCase{"zero_length", Primary(U16(0x1234) + U32(0) + std::string(20, '\0')), "Error", kDamaged, false},
        FailureCase{"faces_past_chunk",
                    Primary(Chunk(0x4000, Str("f") + Chunk(0x4120, U16(100) + std::string(16, '\0')))), "Error",
                    kDamaged, false},
        FailureCase{"deep_nesting", NestedMeshes(5000), "Error", kDamaged, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_P(ImportFailureTest, ShowsOneMessage) {
    const FailureCase& c = GetParam();
    const std::string path = c.bytes.empty() ? (dir / "none.3ds").string() : Write("f.3ds", c.bytes);
    Model3DS model;
    EXPECT_EQ(model.Import(path.c_str()), c.loads);

    // strlen of the format already covers the two bytes of "%s", so the path plus one terminator
    // always fits.
    std::vector<char> text(std::strlen(c.text) + path.size() + 1);
    std::snprintf(text.data(), text.size(), c.text, path.c_str());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].first, c.title);
    EXPECT_EQ(Messages()[0].second, text.data());
    EXPECT_EQ(model.objects.size(), c.loads ? 1u : 0u);
    EXPECT_EQ(model.objectCount, c.loads ? 1 : 0);
    EXPECT_EQ(model.materialCount, 0);
}

// The second Import must drop the first file's two objects and two materials, not add to them.
TEST_F(ImportTest, ImportReplacesAnEarlierModel) {
    Model3DS model;
    ASSERT_TRUE(model.Import(Write("a.3ds", RichFile()).c_str()));
    ASSERT_TRUE(model.Import(Write("b.3ds", Primary(Editor(kOneObject))).c_str()));
    EXPECT_EQ(model.objectCount, 1);
    EXPECT_EQ(model.objects.size(), 1u);
    EXPECT_TRUE(model.materials.empty());
}

}  // namespace
