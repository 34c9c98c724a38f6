#include "view/world/mesh_model.h"

#include "view/world/texture_image.h"
#include "tests/render/gl_test_context.h"
#include "tests/render/image_files.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string WriteAse(const std::string& name, const std::string& body) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("corv-mesh-" + std::to_string(getpid()) + "-" + name + ".ase")).string();
    std::ofstream(path) << "*3DSMAX_ASCIIEXPORT\t200\n" << body;
    return path;
}

// A square from (-1, -1) to (1, 1) in the z = 0 plane, as two faces; texture
// coordinates run from (0, 0) at the low corner to (1, 1) at the high one.
std::string Square(const std::string& faces = "*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0 *MESH_FACE 1: A: 2 B: 3 C: 0 AB: 1 BC: 1 CA: 0",
                   bool textured = true) {
    std::string text =
        "*GEOMOBJECT { *NODE_NAME \"square\" *MESH { *MESH_NUMVERTEX 4 *MESH_NUMFACES 2\n"
        "*MESH_VERTEX_LIST { *MESH_VERTEX 0 -1.0 -1.0 0.0 *MESH_VERTEX 1 1.0 -1.0 0.0 "
        "*MESH_VERTEX 2 1.0 1.0 0.0 *MESH_VERTEX 3 -1.0 1.0 0.0 }\n*MESH_FACE_LIST { " + faces + " }\n";
    if (textured)
        text += "*MESH_NUMTVERTEX 4 *MESH_TVERTLIST { *MESH_TVERT 0 0.0 0.0 0.0 "
                "*MESH_TVERT 1 1.0 0.0 0.0 *MESH_TVERT 2 1.0 1.0 0.0 *MESH_TVERT 3 0.0 1.0 0.0 }\n*MESH_NUMTVFACES 2 "
                "*MESH_TFACELIST { *MESH_TFACE 0 0 1 2 *MESH_TFACE 1 2 3 0 }\n";
    return text + "} }\n";
}

// Loads the text into a model kept in client memory.
void LoadClient(MeshModel& m, const std::string& name, const std::string& body) {
    std::string error;
    const auto saved = ext::glGenBuffersARB;
    ext::glGenBuffersARB = nullptr;
    const std::string path = WriteAse(name, body);
    EXPECT_TRUE(m.Load(path.c_str(), error)) << error;
    std::filesystem::remove(path);
    ext::glGenBuffersARB = saved;
}

TEST(MeshModelLoad, VerticesNormalsAndTextureCoordinates) {
    MeshModel m;
    LoadClient(m, "square", Square());
    ASSERT_EQ(m.vertexCount, 6);
    EXPECT_EQ(m.inBuffer, 0);
    const MeshVertex* v = m.clientVertices;
    // Corner order of the faces; the normal is twice the face's area long.
    EXPECT_EQ(v[0].x, -1.0f);
    EXPECT_EQ(v[0].y, -1.0f);
    EXPECT_EQ(v[2].x, 1.0f);
    EXPECT_EQ(v[2].y, 1.0f);
    EXPECT_EQ(v[4].x, -1.0f);
    EXPECT_EQ(v[4].y, 1.0f);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(v[i].nx, 0.0f);
        EXPECT_EQ(v[i].ny, 0.0f);
        EXPECT_EQ(v[i].nz, 4.0f);
    }
    EXPECT_EQ(v[1].s, 1.0f);
    EXPECT_EQ(v[1].t, 0.0f);
    EXPECT_EQ(v[4].s, 0.0f);
    EXPECT_EQ(v[4].t, 1.0f);
}

TEST(MeshModelLoad, OddMeshes) {
    std::string error;
    MeshModel m;
    // Without a texture-vertex list every coordinate is (0, 0).
    LoadClient(m, "plain", Square("*MESH_FACE 0: A: 0 B: 1 C: 2 AB: 1 BC: 1 CA: 0 *MESH_FACE 1: A: 2 B: 3 C: 0 AB: 1 BC: 1 CA: 0", false));
    ASSERT_EQ(m.vertexCount, 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(m.clientVertices[i].s + m.clientVertices[i].t, 0.0f);

    // A degenerate face keeps its three vertices with a zero normal; a corner index
    // outside the vertex list stands at the origin.
    LoadClient(m, "odd", Square("*MESH_FACE 0: A: 0 B: 0 C: 2 AB: 1 BC: 1 CA: 0 *MESH_FACE 1: A: 2 B: 99 C: -5 AB: 1 BC: 1 CA: 0"));
    ASSERT_EQ(m.vertexCount, 6);
    EXPECT_EQ(m.clientVertices[0].nz, 0.0f);
    EXPECT_EQ(m.clientVertices[1].x, -1.0f);
    EXPECT_EQ(m.clientVertices[4].x, 0.0f);
    EXPECT_EQ(m.clientVertices[5].y, 0.0f);
    EXPECT_EQ(m.clientVertices[3].x, 1.0f);

    // A scene without geometry gives an empty model; a missing file fails.
    LoadClient(m, "empty", "*SCENE { *SCENE_FIRSTFRAME 0 }\n");
    EXPECT_EQ(m.vertexCount, 0);
    EXPECT_EQ(m.clientVertices, nullptr);
    MeshModel none;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(none.Load("/nonexistent/model.ase", error));
    EXPECT_EQ(error, "/nonexistent/model.ase: cannot be opened: No such file or directory");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(none.vertexCount, 0);

    // A character that begins no token fails the load like any damage, and the game goes
    // on: the next model loads.
    const std::string damaged = WriteAse("damaged", "*SCENE { *SCENE_FIRSTFRAME 0 # }\n");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(none.Load(damaged.c_str(), error));
    EXPECT_EQ(error, damaged + ": damaged: flex scanner jammed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "There was an error\n");
    std::filesystem::remove(damaged);
    LoadClient(m, "after", Square());
    EXPECT_EQ(m.vertexCount, 6);
}

class MeshModelDraw : public ::testing::Test {
protected:
    static constexpr int kSize = 64;
    void SetUp() override {
        if (!testgl::Context()) GTEST_SKIP() << "no display";
        // A 4 x 4 texture of four solid quadrants: red low left, green low right, blue
        // high left, white high right (rows bottom first).
        testimg::Bytes px;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                const int q = (r / 2) * 2 + c / 2;
                const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
                px.insert(px.end(), colours[q], colours[q] + 3);
            }
        const std::string path = WriteAse("tex", "") + ".bmp";
        testimg::Write(path, testimg::Bmp(4, 4, 24, px));
        TextureImage image;
        std::string error;
        ASSERT_TRUE(image.Load(path.c_str(), error)) << error;
        texture = image.Upload();
        std::filesystem::remove(path);
    }
    // Draws the model under an orthographic view of -1 .. 1 and reads the picture back.
    std::vector<unsigned char> Render(MeshModel& m, Vec3 direction, Vec3 up, float scale) {
        glViewport(0, 0, kSize, kSize);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -10, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_CULL_FACE);
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glColor3f(1, 1, 1);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPushMatrix();
        m.Draw(direction, up, scale);
        glPopMatrix();
        glFinish();
        std::vector<unsigned char> px(kSize * kSize * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kSize, kSize, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        return px;
    }
    static std::vector<int> At(const std::vector<unsigned char>& px, int x, int y) {
        const unsigned char* p = &px[(y * kSize + x) * 3];
        return {p[0], p[1], p[2]};
    }
    GLuint texture = 0;
};

TEST_F(MeshModelDraw, TexturedModelOrientedAndScaled) {
    std::string error;
    const std::string path = WriteAse("draw", Square());
    MeshModel m;
    ASSERT_TRUE(m.Load(path.c_str(), error)) << error;
    std::filesystem::remove(path);
    EXPECT_EQ(m.inBuffer, 1);
    EXPECT_EQ(m.clientVertices, nullptr);

    const int lo = kSize / 4, hi = 3 * kSize / 4;
    const std::vector<int> red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255},
        black{0, 0, 0};
    std::vector<unsigned char> px = Render(m, Vec3(0, 0, 1), Vec3(0, 1, 0), 1.0f);
    stbi_flip_vertically_on_write(1);
    stbi_write_png("mesh_view.png", kSize, kSize, 3, px.data(), kSize * 3);
    EXPECT_EQ(At(px, lo, lo), red);
    EXPECT_EQ(At(px, hi, lo), green);
    EXPECT_EQ(At(px, lo, hi), blue);
    EXPECT_EQ(At(px, hi, hi), white);

    // Lengths of direction and up do not matter; the scale does.
    EXPECT_TRUE(Render(m, Vec3(0, 0, 5), Vec3(0, 3, 0), 1.0f) == px);
    px = Render(m, Vec3(0, 0, 1), Vec3(0, 1, 0), 0.5f);
    EXPECT_EQ(At(px, 4, 4), black);
    EXPECT_EQ(At(px, 3 * kSize / 8, 3 * kSize / 8), red);

    // Up along x: the model's y axis points right and its x axis down.
    px = Render(m, Vec3(0, 0, 1), Vec3(1, 0, 0), 1.0f);
    EXPECT_EQ(At(px, hi, lo), white);
    EXPECT_EQ(At(px, lo, hi), red);
}

TEST_F(MeshModelDraw, ClientArrayGivesTheSamePixels) {
    std::string error;
    const std::string path = WriteAse("both", Square());
    MeshModel inBuffer;
    ASSERT_TRUE(inBuffer.Load(path.c_str(), error)) << error;
    MeshModel client;
    LoadClient(client, "both-client", Square());
    std::filesystem::remove(path);
    const Vec3 direction(0.3f, 0.2f, 1.0f), up(0.1f, 1.0f, 0.0f);
    EXPECT_TRUE(Render(inBuffer, direction, up, 0.8f) == Render(client, direction, up, 0.8f));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(MeshModelDraw, MultiplyOrientationNormalisesInPlace) {
    Vec3 direction(0, 0, 4), up(2, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    MultiplyOrientation(direction, up);
    EXPECT_EQ(direction.z, 1.0f);
    EXPECT_EQ(up.x, 1.0f);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    const GLfloat expected[16] = {0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], expected[i]) << i;
}

}  // namespace
