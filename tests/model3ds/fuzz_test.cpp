// Truncated and corrupted 3DS files are loaded and drawn; under AddressSanitizer any read
// outside the file's data or the model's arrays ends the run.
#include "gl_fixture_3ds.h"
#include "model3ds/model3ds.h"

#include <random>

namespace {

using FuzzTest = GlModelTest;

// Builds one valid file with two materials (one textured), two squares and a trailing chunk of
// filler, so cuts and changes can land in every kind of chunk; resizing the second square's uv to
// four floats keeps only two coordinate pairs for its four vertices.
std::string Base() {
    MeshSpec second = Square("Two", 0, 0, 1, 1, "Tex");
    second.uv.resize(4);
    return Primary(Version(3) +
                   Editor(Material("Col", 1, 2, 3) + Material("Tex", 4, 5, 6, "CHECK.BMP") +
                          Mesh(Square("One", -1, -1, 0, 0, "Col")) + Mesh(second)) +
                   Chunk(0xB000, Chunk(0xB002, std::string(30, '\1'))));
}

// Messages are cleared so each load starts with none; after any partial load the counts must match
// the arrays actually held, and Draw then walks whatever was kept.
void LoadAndDraw(const std::string& path) {
    Messages().clear();
    Model3DS model;
    model.Load(path.c_str());
    // What a damaged file keeps is counted as it is held.
    EXPECT_EQ(model.objectCount, std::int32_t(model.objects.size()));
    EXPECT_EQ(model.materialCount, std::int32_t(model.materials.size()));
    model.Draw();
}

TEST_F(FuzzTest, TruncatedFiles) {
    Write("data/texture/CHECK.BMP", Bmp24(1, 1, {9, 9, 9}));
    const std::string base = Base();
    // Every prefix, from empty to one byte short of the whole file, is loaded, so each chunk
    // header and body is cut at every position.
    for (std::size_t size = 0; size < base.size(); ++size) {
        SCOPED_TRACE(size);
        LoadAndDraw(Write("cut.3ds", base.substr(0, size)));
    }
}

TEST_F(FuzzTest, CorruptedFiles) {
    Write("data/texture/CHECK.BMP", Bmp24(1, 1, {9, 9, 9}));
    const std::string base = Base();
    std::mt19937 random(20261212);
    const std::uint32_t boundaries[] = {0, 1, 5, 6, 7, 0xFF, 0xFFFF, 0x7FFFFFFF, 0xFFFFFFFF};
    for (int round = 0; round < 1500; ++round) {
        std::string bytes = base;
        const int changes = 1 + int(random() % 3);
        for (int i = 0; i < changes; ++i) {
            // Choosing a position below size - 4 leaves room for the widest (4-byte) replacement
            // inside the file, so the file's length never changes.
            const std::size_t at = random() % (bytes.size() - 4);
            if (random() % 2 == 0) {
                bytes[at] = char(random());
            } else {
                const std::size_t width = random() % 2 == 0 ? 2 : 4;
                // Boundary values are written little-endian and cut to 2 bytes for 16-bit fields;
                // 5, 6 and 7 sit around the 6-byte chunk header that Chunk adds to every body.
                bytes.replace(at, width, U32(boundaries[random() % std::size(boundaries)]).substr(0, width));
            }
        }
        SCOPED_TRACE(round);
        LoadAndDraw(Write("bad.3ds", bytes));
    }
}

}  // namespace
