#include "view/world/texture_image.h"

#include "tests/render/gl_test_context.h"
#include "tests/render/image_files.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {
using testimg::Bytes;

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() /
            ("corv-tex-" + std::to_string(getpid()) + "-" + name)).string();
}

// Writes the bytes to a file of their own and loads it into t.
bool LoadBytes(TextureImage& t, const Bytes& bytes, const std::string& name = "img") {
    const std::string path = TempPath(name);
    testimg::Write(path, bytes);
    std::string error;
    const bool ok = t.Load(path.c_str(), error);
    std::filesystem::remove(path);
    return ok;
}

TEST(TextureLoad, FieldsOfEveryKind) {
    struct Case {
        const char* name;
        Bytes file;
        int kind, width, height, bits, format, mips;
    };
    const Case cases[] = {
        {"dxt1", testimg::Dds(1, 8, 8, 1), Dds, 8, 8, 0, 0x83F1, 1},
        {"dxt3", testimg::Dds(3, 16, 8, 3), Dds, 16, 8, 0, 0x83F2, 3},
        {"dxt5", testimg::Dds(5, 256, 256, 9), Dds, 256, 256, 0, 0x83F3, 9},
        {"bmp24", testimg::Bmp(4, 2, 24, testimg::Fill(4, 2, {1, 2, 3})), Bmp, 4, 2, 24, 0, 0},
        {"bmp32", testimg::Bmp(2, 3, 32, testimg::Fill(2, 3, {1, 2, 3, 4})), Bmp, 2, 3, 32, 0, 0},
        {"tga24", testimg::Tga(3, 1, 24, testimg::Fill(3, 1, {1, 2, 3})), Tga, 3, 1, 24, 0, 0},
        {"tga32", testimg::Tga(1, 2, 32, testimg::Fill(1, 2, {1, 2, 3, 4})), Tga, 1, 2, 32, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureImage t;
        ASSERT_TRUE(LoadBytes(t, c.file));
        EXPECT_NE(t.data, nullptr);
        EXPECT_EQ(t.fileKind, c.kind);
        EXPECT_EQ(t.width, c.width);
        EXPECT_EQ(t.height, c.height);
        if (c.kind == Dds) {
            EXPECT_EQ(t.compressedFormat, c.format);
            EXPECT_EQ(t.mipLevels, c.mips);
        } else {
            EXPECT_EQ(t.bitsPerPixel, c.bits);
            EXPECT_EQ(t.dataSize, std::size_t(c.width * c.height * c.bits / 8));
        }
    }
}

TEST(TextureLoad, PixelBytesKeepFileOrder) {
    // Rows of 3 pixels x 3 bytes are padded to 12 bytes in the BMP file, not in memory.
    const Bytes px = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    TextureImage t;
    ASSERT_TRUE(LoadBytes(t, testimg::Bmp(3, 2, 24, px)));
    EXPECT_EQ(Bytes(t.data, t.data + t.dataSize), px);
    ASSERT_TRUE(LoadBytes(t, testimg::Tga(3, 2, 24, px)));
    EXPECT_EQ(Bytes(t.data, t.data + t.dataSize), px);
}

TEST(TextureLoad, ShortFilesAndMagicWords) {
    TextureImage t;
    // A BMP shorter than its pixels still loads; the missing tail is zero.
    Bytes bmp = testimg::Bmp(2, 2, 32, testimg::Fill(2, 2, {9, 9, 9, 9}));
    bmp.resize(54 + 6);
    ASSERT_TRUE(LoadBytes(t, bmp));
    EXPECT_EQ(Bytes(t.data, t.data + 16), Bytes({9, 9, 9, 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A TGA that announces more pixels than the whole file fails, and leaves nothing.
    EXPECT_FALSE(LoadBytes(t, testimg::Tga(4, 4, 32, Bytes(10, 1))));
    EXPECT_EQ(t.data, nullptr);
    EXPECT_EQ(t.Upload(), 0u);

    // "DDS" followed by something other than a blank is read as a TGA.
    Bytes notDds = testimg::Tga(1, 1, 24, {7, 8, 9});
    std::memcpy(notDds.data(), "DDSX", 4);
    ASSERT_TRUE(LoadBytes(t, notDds));
    EXPECT_EQ(t.fileKind, Tga);

    // A DDS with another FourCC fails.
    Bytes dxt2 = testimg::Dds(1, 4, 4, 1);
    dxt2[87] = '2';
    EXPECT_FALSE(LoadBytes(t, dxt2));

    // A DDS keeps only what its file holds: the announced 8 x 2 bytes are cut to 8.
    ASSERT_TRUE(LoadBytes(t, testimg::Dds(1, 4, 4, 3, 1)));
    EXPECT_EQ(t.dataSize, 8u);

    std::string error;
    EXPECT_FALSE(t.Load("/nonexistent/image.tga", error));
    EXPECT_EQ(error, "/nonexistent/image.tga: cannot be opened: No such file or directory");
    const std::string path = TempPath("no-image");
    testimg::Write(path, Bytes{'B', 'M', 1, 2});
    EXPECT_FALSE(t.Load(path.c_str(), error));
    EXPECT_EQ(error, path + ": not a DDS, BMP or TGA image this game can read");
    std::filesystem::remove(path);
}

TEST(TextureLoad, DimensionsNoImageCanHaveFail) {
    struct Case {
        const char* name;
        Bytes file;
    };
    const Bytes px(64, 1);
    const Case cases[] = {
        {"bmp zero width", testimg::Bmp(0, 4, 24, px)},
        {"bmp negative height", testimg::Bmp(4, -4, 24, px)},
        {"bmp huge", testimg::Bmp(1 << 30, 1 << 30, 32, px)},
        {"bmp too wide", testimg::Bmp(100000, 1, 8, px)},
        {"bmp 4 bits", testimg::Bmp(4, 4, 4, px)},
        {"bmp 64 bits", testimg::Bmp(2, 2, 64, px)},
        {"tga zero height", testimg::Tga(4, 0, 24, px)},
        {"tga negative width", testimg::Tga(-2, 2, 24, px)},
        {"tga negative depth", testimg::Tga(2, 2, -24, px)},
        {"dds zero width", testimg::Dds(1, 0, 4, 1, 1)},
        {"dds huge", testimg::Dds(5, 1 << 20, 4, 1, 1)},
        {"bmp header cut", Bytes({'B', 'M', 0, 0, 0, 0})},
        {"dds header cut", Bytes({'D', 'D', 'S', ' ', 0, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureImage t;
        EXPECT_FALSE(LoadBytes(t, c.file));
        EXPECT_EQ(t.data, nullptr);
    }
}

class TextureUpload : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testgl::Context()) GTEST_SKIP() << "no display";
        saved = ext::glCompressedTexImage2DARB;
        // The compressed path unless a test asks for another: the test renderer is a
        // software one, which would get decoded images.
        dxtUpload = DxtUpload::Compressed;
    }
    void TearDown() override {
        ext::glCompressedTexImage2DARB = saved;
        dxtUpload = DxtUpload::ByRenderer;
    }
    // Level `level` of the bound texture as 8-bit RGBA.
    static std::vector<unsigned char> Texels(int level) {
        std::vector<unsigned char> rgba(size_t(LevelParam(level, GL_TEXTURE_WIDTH)) * LevelParam(level, GL_TEXTURE_HEIGHT) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }
    static GLint LevelParam(int level, GLenum what) {
        GLint v = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, what, &v);
        return v;
    }
    static GLint Param(GLenum what) {
        GLint v = -1;
        glGetTexParameteriv(GL_TEXTURE_2D, what, &v);
        return v;
    }
    PFNGLCOMPRESSEDTEXIMAGE2DARBPROC saved = nullptr;
};

TEST_F(TextureUpload, DdsLevelsFormatsAndFilters) {
    struct Case {
        const char* name;
        Bytes file;
        int levels;  // expected levels made
        GLint minFilter;
        GLint format;
    };
    const Case cases[] = {
        {"dxt5 full chain", testimg::Dds(5, 256, 256, 9), 9, GL_LINEAR_MIPMAP_NEAREST, 0x83F3},
        {"dxt1 mip count 0", testimg::Dds(1, 8, 8, 0), 1, GL_LINEAR, 0x83F1},
        {"dxt3 three levels", testimg::Dds(3, 16, 16, 3), 3, GL_LINEAR_MIPMAP_NEAREST, 0x83F2},
        // 4x4 DXT1 with three levels needs 24 bytes, the file's linear size x 2 gives 16.
        {"dxt1 chain cut by the read", testimg::Dds(1, 4, 4, 3), 2, GL_LINEAR_MIPMAP_NEAREST, 0x83F1},
        // The header claims more levels than a 2x2 image has: the walk ends at 1x1.
        {"dxt1 more levels than 1x1", testimg::Dds(1, 2, 2, 6, 6), 2, GL_LINEAR_MIPMAP_NEAREST, 0x83F1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextureImage t;
        ASSERT_TRUE(LoadBytes(t, c.file));
        const GLuint name = t.Upload();
        ASSERT_NE(name, 0u);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(GLuint(bound), name);
        EXPECT_EQ(t.mipLevels, c.levels);
        for (int i = 0; i < c.levels; ++i) {
            EXPECT_EQ(LevelParam(i, GL_TEXTURE_WIDTH), std::max(t.width >> i, 1)) << i;
            EXPECT_EQ(LevelParam(i, GL_TEXTURE_INTERNAL_FORMAT), c.format);
        }
        EXPECT_EQ(LevelParam(c.levels, GL_TEXTURE_WIDTH), 0);
        EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(Param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(Param(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// Decoded uploads make the same levels, filters and wrap modes as compressed ones, with
// the texels the driver decodes from the blocks (to the last bit or two of rounding).
TEST_F(TextureUpload, DecodedDdsMatchesTheCompressedTexture) {
    std::mt19937 random(19);
    struct Case {
        int dxt, width, height, mips;
    };
    const Case cases[] = {{1, 64, 32, 7}, {3, 16, 16, 5}, {5, 8, 8, 4}, {5, 5, 3, 1}, {1, 4, 4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("dxt" + std::to_string(c.dxt) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        Bytes file = testimg::Dds(c.dxt, c.width, c.height, c.mips);
        for (size_t i = 128; i < file.size(); ++i) file[i] = static_cast<unsigned char>(random());
        TextureImage t;
        t.clampToEdge = 1;
        ASSERT_TRUE(LoadBytes(t, file));
        dxtUpload = DxtUpload::Compressed;
        ASSERT_NE(t.Upload(), 0u);
        const int levels = t.mipLevels;
        std::vector<std::vector<unsigned char>> expected;
        for (int i = 0; i < levels; ++i) expected.push_back(Texels(i));
        const GLint minFilter = Param(GL_TEXTURE_MIN_FILTER);

        dxtUpload = DxtUpload::Decoded;
        t.mipLevels = c.mips;
        ASSERT_NE(t.Upload(), 0u);
        EXPECT_EQ(t.mipLevels, levels);
        EXPECT_EQ(LevelParam(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
        EXPECT_EQ(LevelParam(levels, GL_TEXTURE_WIDTH), 0);
        EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), minFilter);
        EXPECT_EQ(Param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(Param(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
        for (int i = 0; i < levels; ++i) {
            const std::vector<unsigned char> decoded = Texels(i);
            ASSERT_EQ(decoded.size(), expected[i].size());
            int worst = 0;
            for (size_t k = 0; k < decoded.size(); ++k) worst = std::max(worst, std::abs(decoded[k] - expected[i][k]));
            EXPECT_LE(worst, 3) << "level " << i;
        }
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// A magnified image keeps one level, sampled without a choice of level, on the software
// path only; a GPU keeps every level with the usual filters.
TEST_F(TextureUpload, MagnifiedImageKeepsOneLevelOnTheSoftwarePathOnly) {
    struct Case {
        DxtUpload way;
        int levels;
        GLint minFilter;
    };
    const Case cases[] = {{DxtUpload::Decoded, 1, GL_LINEAR},
                          {DxtUpload::Compressed, 5, GL_LINEAR_MIPMAP_NEAREST}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        TextureImage t;
        t.magnified = 1;
        ASSERT_TRUE(LoadBytes(t, testimg::Dds(1, 16, 16, 5)));
        dxtUpload = c.way;
        ASSERT_NE(t.Upload(), 0u);
        EXPECT_EQ(t.mipLevels, c.levels);
        EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), 16);
        EXPECT_EQ(LevelParam(c.levels, GL_TEXTURE_WIDTH), 0);
        EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(Param(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

// By default a software renderer gets decoded images and any other the blocks; an image
// too large to decode cheaply keeps the blocks; without the compressed-texture entry point
// no DDS makes a texture, decoded or not.
TEST_F(TextureUpload, RendererChoosesThePathAndTheEntryPointStaysRequired) {
    const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool software = renderer.find("llvmpipe") != std::string::npos ||
                          renderer.find("softpipe") != std::string::npos ||
                          renderer.find("Software Rasterizer") != std::string::npos;
    TextureImage t;
    ASSERT_TRUE(LoadBytes(t, testimg::Dds(1, 8, 8, 1)));
    dxtUpload = DxtUpload::ByRenderer;
    ASSERT_NE(t.Upload(), 0u);
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_INTERNAL_FORMAT), software ? GL_RGBA8 : 0x83F1) << renderer;

    // An image too large to decode at a bounded cost keeps the blocks.
    ASSERT_TRUE(LoadBytes(t, testimg::Dds(1, 8192, 4096, 1)));
    dxtUpload = DxtUpload::Decoded;
    ASSERT_NE(t.Upload(), 0u);
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_INTERNAL_FORMAT), 0x83F1);

    ext::glCompressedTexImage2DARB = nullptr;
    for (DxtUpload way : {DxtUpload::ByRenderer, DxtUpload::Decoded}) {
        dxtUpload = way;
        EXPECT_EQ(t.Upload(), 0u);
    }
}

TEST_F(TextureUpload, BlockSizesOfSmallAndOblongLevels) {
    TextureImage t;
    // A 5x3 DXT5 level takes 2 x 1 blocks of 16 bytes.
    ASSERT_TRUE(LoadBytes(t, testimg::Dds(5, 5, 3, 1)));
    ASSERT_NE(t.Upload(), 0u);
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 32);

    // A 4x1 chain of three levels: 4x1, 2x1, 1x1, one 16-byte block each.
    ASSERT_TRUE(LoadBytes(t, testimg::Dds(3, 4, 1, 3)));
    ASSERT_NE(t.Upload(), 0u);
    const int widths[] = {4, 2, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(LevelParam(i, GL_TEXTURE_WIDTH), widths[i]);
        EXPECT_EQ(LevelParam(i, GL_TEXTURE_HEIGHT), 1);
        EXPECT_EQ(LevelParam(i, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 16);
    }
}

TEST_F(TextureUpload, UncompressedImagesAndClamping) {
    TextureImage t;
    // 24 bits: three components; the BMP's blue-green-red bytes land in red-green-blue.
    ASSERT_TRUE(LoadBytes(t, testimg::Bmp(3, 2, 24, testimg::Fill(3, 2, {10, 20, 30}))));
    t.clampToEdge = 1;
    ASSERT_NE(t.Upload(), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), 3);
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_RED_SIZE) > 0 && LevelParam(0, GL_TEXTURE_ALPHA_SIZE) == 0, true);
    EXPECT_EQ(Param(GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Param(GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(Param(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    unsigned char rgb[3 * 2 * 3] = {};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb);
    EXPECT_EQ(rgb[0], 10);
    EXPECT_EQ(rgb[1], 20);
    EXPECT_EQ(rgb[17], 30);

    // 32 bits: four components.
    t.clampToEdge = 0;
    ASSERT_TRUE(LoadBytes(t, testimg::Tga(2, 2, 32, testimg::Fill(2, 2, {1, 2, 3, 4}))));
    ASSERT_NE(t.Upload(), 0u);
    EXPECT_GT(LevelParam(0, GL_TEXTURE_ALPHA_SIZE), 0);
    EXPECT_EQ(Param(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureUpload, NothingToUploadGivesZero) {
    TextureImage t;
    EXPECT_EQ(t.Upload(), 0u);
    // Without the compressed-texture entry point a DDS makes no texture.
    ASSERT_TRUE(LoadBytes(t, testimg::Dds(1, 4, 4, 1)));
    ext::glCompressedTexImage2DARB = nullptr;
    EXPECT_EQ(t.Upload(), 0u);
}

// Every prefix of each kind of file, and files with random bytes changed, go through
// Load and Upload without reading or writing outside their buffers.
TEST_F(TextureUpload, TruncatedAndCorruptedHeaders) {
    const Bytes files[] = {
        testimg::Dds(1, 16, 16, 5), testimg::Dds(3, 8, 4, 4), testimg::Dds(5, 5, 3, 2),
        testimg::Bmp(3, 3, 24, testimg::Fill(3, 3, {1, 2, 3})),
        testimg::Bmp(2, 2, 32, testimg::Fill(2, 2, {1, 2, 3, 4})),
        testimg::Tga(3, 3, 24, testimg::Fill(3, 3, {1, 2, 3})),
        testimg::Tga(2, 2, 8, testimg::Fill(2, 2, {5})),
    };
    std::mt19937 random(7);
    TextureImage t;
    for (const Bytes& file : files) {
        for (std::size_t n = 0; n <= file.size(); n += 3) {
            if (LoadBytes(t, Bytes(file.begin(), file.begin() + n))) t.Upload();
        }
        for (int round = 0; round < 60; ++round) {
            Bytes bad = file;
            for (int k = 0; k < 4; ++k) {
                // Mostly header bytes, where the sizes are.
                const std::size_t at = random() % std::min<std::size_t>(bad.size(), 130);
                bad[at] = static_cast<unsigned char>(random());
            }
            if (LoadBytes(t, bad)) t.Upload();
        }
    }
    while (glGetError() != GL_NO_ERROR) {
    }
}

}  // namespace
