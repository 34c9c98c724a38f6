// 3DS files written by another program: small OBJ scenes turned into 3DS by assimp's
// exporter, read here and compared with what `assimp info` counts in the same files.
#include "fixture_3ds.h"
#include "model3ds/model3ds.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

using RealFileTest = Model3DSTest;

// -1 marks a count that assimp's output never gave.
struct Counts {
    long meshes = -1;
    long vertices = -1;
    long faces = -1;
};

// Each output line is tried against all three labels; sscanf writes only when the label matches,
// so a field keeps its last matched value, or -1 if popen failed or no line matched.
Counts AssimpCounts(const std::string& path) {
    Counts counts;
    std::FILE* pipe = popen(("assimp info '" + path + "' 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return counts;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::sscanf(line, "Meshes: %ld", &counts.meshes);
        std::sscanf(line, "Vertices: %ld", &counts.vertices);
        std::sscanf(line, "Faces: %ld", &counts.faces);
    }
    pclose(pipe);
    return counts;
}

// Two objects with their own materials, one textured.
std::string TwoObjects() {
    // Box has four vertices, two faces, texture coordinates and material red; Tri has three
    // vertices, one face, no coordinates and the textured material tex.
    return "mtllib scene.mtl\n"
           "o Box\nv 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
           "usemtl red\nf 1/1 2/2 3/3\nf 1/1 3/3 4/4\n"
           "o Tri\nv 2 0 0\nv 3 0 0\nv 3 1 0\nusemtl tex\nf 5 6 7\n";
}

// A flat grid of quads, each split into two triangles, with texture coordinates.
std::string Grid(int columns, int rows) {
    // One vertex and one texture coordinate per grid point, so v and vt indices coincide; Grid(12,
    // 9) gives 13 * 10 = 130 vertices and 12 * 9 * 2 = 216 faces.
    std::ostringstream obj;
    obj << "mtllib scene.mtl\no Ground\n";
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) obj << "v " << x << " 0 " << -y << "\nvt " << double(x) / columns << ' ' << double(y) / rows << '\n';
    }
    obj << "usemtl tex\n";
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            // a is the 1-based index of a cell's corner, b the next point in the row, c and d the
            // same points one row on; each cell splits along a to d.
            const int a = y * (columns + 1) + x + 1, b = a + 1, c = a + columns + 1, d = c + 1;
            obj << "f " << a << '/' << a << ' ' << b << '/' << b << ' ' << d << '/' << d << '\n';
            obj << "f " << a << '/' << a << ' ' << d << '/' << d << ' ' << c << '/' << c << '\n';
        }
    }
    return obj.str();
}

// A cube whose six sides have four vertices each, each side its own part of the image.
std::string Cube() {
    // Side s spans u from 2s/12 to (2s+1)/12, with v 0 for corners 0 and 1 and 1 for corners 2 and
    // 3; 24 vertices and 12 faces in all.
    const int sides[6][4][3] = {{{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}, {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}},
                                {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 1}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}},
                                {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}, {0, 1, 0}}, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}};
    std::ostringstream obj;
    obj << "mtllib scene.mtl\no Crate\n";
    for (int s = 0; s < 6; ++s) {
        for (int c = 0; c < 4; ++c) {
            const auto& v = sides[s][c];
            obj << "v " << v[0] << ' ' << v[1] << ' ' << v[2] << "\nvt " << (2 * s + (c == 1 || c == 2)) / 12.0 << ' '
                << (c >= 2) << '\n';
        }
    }
    obj << "usemtl red\n";
    for (int s = 0; s < 6; ++s) {
        const int a = s * 4 + 1;
        obj << "f " << a << '/' << a << ' ' << a + 1 << '/' << a + 1 << ' ' << a + 2 << '/' << a + 2 << "\nf " << a << '/'
            << a << ' ' << a + 2 << '/' << a + 2 << ' ' << a + 3 << '/' << a + 3 << '\n';
    }
    return obj.str();
}

// Skipped without assimp; each scene is exported to 3DS and the importer's totals are compared
// with assimp's counts of the same file.
TEST_F(RealFileTest, CountsMatchAssimp) {
    if (std::system("command -v assimp >/dev/null 2>&1") != 0) GTEST_SKIP() << "assimp is not installed";
    Write("scene.mtl", "newmtl red\nKd 1 0 0\nnewmtl tex\nKd 0 1 0\nmap_Kd grid.BMP\n");
    const std::pair<const char*, std::string> scenes[] = {{"two", TwoObjects()}, {"grid", Grid(12, 9)}, {"cube", Cube()}};
    for (const auto& [name, obj] : scenes) {
        SCOPED_TRACE(name);
        const std::string input = Write(std::string(name) + ".obj", obj);
        const std::string output = (dir / (std::string(name) + ".3ds")).string();
        ASSERT_EQ(std::system(("assimp export '" + input + "' '" + output + "' >/dev/null 2>&1").c_str()), 0);

        const Counts expected = AssimpCounts(output);
        ASSERT_GT(expected.meshes, 0);
        Model3DS model;
        ASSERT_TRUE(model.Import(output.c_str()));
        EXPECT_TRUE(Messages().empty());
        long vertices = 0;
        long faces = 0;
        for (const Object3DS& object : model.objects) {
            vertices += object.vertexCount;
            faces += object.faceCount;
            // Texture coordinates are either absent or exactly one per vertex.
            EXPECT_EQ(object.texVertexCount == 0 || object.texVertexCount == object.vertexCount, true);
        }
        EXPECT_EQ(model.objectCount, expected.meshes);
        EXPECT_EQ(vertices, expected.vertices);
        EXPECT_EQ(faces, expected.faces);
    }
}

TEST_F(RealFileTest, MaterialsAndTexturesComeThrough) {
    if (std::system("command -v assimp >/dev/null 2>&1") != 0) GTEST_SKIP() << "assimp is not installed";
    Write("scene.mtl", "newmtl red\nKd 1 0 0\nnewmtl tex\nKd 0 1 0\nmap_Kd grid.BMP\n");
    const std::string input = Write("two.obj", TwoObjects());
    const std::string output = (dir / "two.3ds").string();
    ASSERT_EQ(std::system(("assimp export '" + input + "' '" + output + "' >/dev/null 2>&1").c_str()), 0);
    Model3DS model;
    ASSERT_TRUE(model.Import(output.c_str()));
    ASSERT_EQ(model.objects.size(), 2u);
    const Object3DS& box = model.objects[0];
    const Object3DS& tri = model.objects[1];
    // The index is checked against the materials before it is used to look one up.
    ASSERT_LT(std::size_t(tri.materialIndex), model.materials.size());
    EXPECT_FALSE(box.hasTexture);
    // Box uses red (Kd 1 0 0); Tri uses tex (Kd 0 1 0, map_Kd grid.BMP), so its green is 255 and
    // its texture name is kept as written in the .mtl.
    EXPECT_EQ(model.materials[box.materialIndex].color[0], 255);
    EXPECT_EQ(model.materials[box.materialIndex].color[1], 0);
    EXPECT_TRUE(tri.hasTexture);
    EXPECT_STREQ(model.materials[tri.materialIndex].textureFile, "grid.BMP");
    EXPECT_EQ(model.materials[tri.materialIndex].color[1], 255);
}

}  // namespace
