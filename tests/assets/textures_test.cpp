// Every generated texture loads and uploads through the game's TextureImage as a
// block-compressed image with its whole mip chain; the sky faces meet without seams.

#include <gtest/gtest.h>
#include <squish.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sim/vec3.h"
#include "view/world/texture_image.h"
#include "tests/assets/asset_files.h"
#include "tests/render/gl_test_context.h"

namespace {

constexpr int kDxt1 = 0x83F1, kDxt5 = 0x83F3;

// Model textures and the level's images are expected as kDxt1, HUD and particle images as kDxt5. A
// key missing from the level file reads as an empty name through operator[], so the path is just
// the folder and its load assertion fails.
std::vector<std::pair<std::string, int>> AllTextures() {
    std::vector<std::pair<std::string, int>> all;
    for (const auto& m : assets::kModels) all.push_back({m.texture, kDxt1});
    for (const char* t : assets::kHudTextures) all.push_back({t, kDxt5});
    for (const char* t : assets::kParticleTextures) all.push_back({t, kDxt5});
    auto words = assets::ReadLevelWords(assets::kLevelPath);
    for (const char* key : {"texture", "detail", "sktop", "skbottom", "skleft", "skright", "skfront", "skback"}) {
        all.push_back({assets::LevelDirectory() + words[key], kDxt1});
    }
    return all;
}

TEST(GeneratedTextures, LoadAndUploadWithFullMipChains) {
    std::string error;
    // Upload needs a current GL context, and glGetError below reads that context's state.
    ASSERT_TRUE(testgl::Context());
    for (const auto& [path, format] : AllTextures()) {
        SCOPED_TRACE(path);
        TextureImage image;
        ASSERT_TRUE(image.Load(path.c_str(), error)) << error;
        EXPECT_EQ(image.fileKind, Dds);
        EXPECT_EQ(image.compressedFormat, format);
        ASSERT_GT(image.width, 0);
        // A positive n & (n - 1) is zero only for powers of two: 256 & 255 is 0, while 384 & 383
        // is 256.
        EXPECT_EQ(image.width & (image.width - 1), 0);
        EXPECT_EQ(image.height & (image.height - 1), 0);
        // A full chain halves down to 1x1, so 256x128 needs log2(256) + 1 = 9 levels.
        EXPECT_EQ(image.mipLevels, int(std::log2(std::max(image.width, image.height))) + 1);
        EXPECT_NE(image.Upload(), 0u);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// Level 0 of a DXT1 image as RGBA bytes.
std::vector<unsigned char> Decode(const TextureImage& image) {
    std::vector<unsigned char> rgba(size_t(image.width) * image.height * 4);
    // The result is packed rows of width * 4 bytes, which the texel lambda below indexes as (y *
    // size + x) * 4.
    squish::DecompressImage(rgba.data(), image.width, image.height, image.data, squish::kDxt1);
    return rgba;
}

// The game's sky box: the world corner at texture coordinates (0, 0), (1, 0) and (0, 1)
// of each face, from its corner table.
struct Face {
    const char* key;
    Vec3 origin, sEnd, tEnd;
};
const Face kFaces[6] = {
    {"skfront", {-1, 1, -1}, {1, 1, -1}, {-1, -1, -1}}, {"skleft", {-1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}},
    {"skright", {1, 1, -1}, {1, 1, 1}, {1, -1, -1}},    {"skback", {1, 1, 1}, {-1, 1, 1}, {1, -1, 1}},
    {"sktop", {-1, 1, 1}, {1, 1, 1}, {-1, 1, -1}},      {"skbottom", {-1, -1, -1}, {1, -1, -1}, {-1, -1, 1}},
};

TEST(GeneratedTextures, SkyFacesMeetWithoutSeams) {
    std::string error;
    auto words = assets::ReadLevelWords(assets::kLevelPath);
    std::vector<std::vector<unsigned char>> pixels;
    int size = 0;
    for (const Face& face : kFaces) {
        TextureImage image;
        ASSERT_TRUE(image.Load((assets::LevelDirectory() + words[face.key]).c_str(), error)) << face.key << ": " << error;
        // Only the last face's width is kept in size, and texel indexes every face with it.
        ASSERT_EQ(image.width, image.height);
        size = image.width;
        pixels.push_back(Decode(image));
    }
    auto texel = [&](int f, float s, float t, int channel) {
        // s = 1 would give index size, one past the edge, so the clamp pulls it back to size - 1.
        int x = std::clamp(int(s * size), 0, size - 1), y = std::clamp(int(t * size), 0, size - 1);
        return float(pixels[f][(size_t(y) * size + x) * 4 + channel]);
    };
    // Walk every face's border; where the border point lies on another face, the colours
    // on both sides must agree.
    int compared = 0;
    for (int f = 0; f < 6; ++f) {
        const Face& a = kFaces[f];
        for (int i = 0; i < size; ++i) {
            // Samples sit at texel centres, so no point lands exactly on a cube corner, where
            // three faces meet.
            float along = (i + 0.5f) / size;
            for (auto [s, t] : {std::pair{along, 0.0f}, {along, 1.0f}, {0.0f, along}, {1.0f, along}}) {
                Vec3 p = a.origin + (a.sEnd - a.origin) * s + (a.tEnd - a.origin) * t;
                for (int g = 0; g < 6; ++g) {
                    if (g == f) continue;
                    const Face& b = kFaces[g];
                    Vec3 sAxis = b.sEnd - b.origin, tAxis = b.tEnd - b.origin;
                    Vec3 normal = Cross(sAxis, tAxis);
                    // Corners are all at ±1 and the axes are perpendicular cube edges. A border
                    // point therefore lies in exactly one other face's plane, and projecting it
                    // onto that face's axes gives its coordinates there. For skfront, s runs along
                    // +x and t along -y.
                    if (std::abs(Dot(p - b.origin, normal)) > 1e-4f) continue;
                    float s2 = Dot(p - b.origin, sAxis) / Dot(sAxis, sAxis);
                    float t2 = Dot(p - b.origin, tAxis) / Dot(tAxis, tAxis);
                    for (int ch = 0; ch < 3; ++ch) {
                        ASSERT_NEAR(texel(f, s, t, ch), texel(g, s2, t2, ch), 14.0f)
                            << a.key << " meets " << b.key << " at " << s << "," << t;
                    }
                    ++compared;
                }
            }
        }
    }
    // Four borders per face times size samples, each matching one other face, gives 24 * size
    // checks: each of the 12 cube edges seen from both sides.
    EXPECT_GE(compared, 12 * size * 2);
}

}  // namespace
