/*
 * Checks that LoadAuxBitmap reads an uncompressed 24-bit BMP built by the fixture's Bmp24 into a
 * width, a height and pixel bytes kept bottom row first, and that it refuses files it cannot read
 * with an error of the form "path: reason". Each case is written into the fixture's directory with
 * Write and loaded back from there.
 */
#include "fixture_3ds.h"
#include "platform/aux_bitmap.h"

namespace {

using AuxBitmapTest = Model3DSTest;

// 3 x 2 pixels, bottom row first: rows of 9 bytes padded to 12 in the file.
const std::vector<std::uint8_t> kPixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

TEST_F(AuxBitmapTest, ReadsRgbRowsBottomFirstFromEitherRowOrder) {
    AuxBitmap bitmap;
    std::string error;
    ASSERT_TRUE(LoadAuxBitmap(Write("up.bmp", Bmp24(3, 2, kPixels)).c_str(), bitmap, error)) << error;
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    EXPECT_EQ(bitmap.pixels, kPixels);

    // A negative height stores the top row first; the result is the same image.
    std::string topDown = Bmp24(3, 2, kPixels);
    // The 54-byte header is followed by two padded rows of 12 bytes, at 54 and 66; this swaps
    // them, then writes -2 into the height field at offset 22, so the file stores its top row
    // first.
    const std::string bottomRow = topDown.substr(54, 12);
    topDown.replace(54, 12, topDown.substr(66, 12));
    topDown.replace(66, 12, bottomRow);
    topDown.replace(22, 4, U32(std::uint32_t(-2)));
    AuxBitmap flipped;
    ASSERT_TRUE(LoadAuxBitmap(Write("down.bmp", topDown).c_str(), flipped, error)) << error;
    EXPECT_EQ(flipped.pixels, kPixels);
}

TEST_F(AuxBitmapTest, RefusesWhatItCannotReadWithinTheFile) {
    const std::string good = Bmp24(3, 2, kPixels);
    // Each patched case copies the good file and overwrites one header field, so any refusal comes
    // from that field alone: 10 is the pixel offset, 18 the width, 22 the height, 28 the bit count
    // and 30 the compression.
    auto patched = [&](std::size_t at, const std::string& bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    const std::string notBitmap = "not an uncompressed 24-bit BMP image", tooShort = "shorter than its header says";
    const struct {
        const char* label;
        std::string bytes;
        std::string why;
    } cases[] = {
        {"empty", "", notBitmap},
        {"not_bmp", patched(0, "XX"), notBitmap},
        {"header_only", good.substr(0, 54), tooShort},
        {"short_pixels", good.substr(0, good.size() - 1), tooShort},
        {"32_bits", patched(28, U16(32)), notBitmap},
        {"compressed", patched(30, U32(1)), notBitmap},
        {"offset_past_end", patched(10, U32(0xFFFFFFF0u)), tooShort},
        {"huge_width", patched(18, U32(0x7FFFFFFF)), tooShort},
        {"zero_width", patched(18, U32(0)), notBitmap},
        {"most_negative_height", patched(22, U32(0x80000000u)), notBitmap},
    };
    // A field naming an unreadable layout gives notBitmap, while one that would need more bytes
    // than the file holds gives tooShort.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string path = Write(std::string(c.label) + ".bmp", c.bytes);
        AuxBitmap bitmap;
        std::string error;
        EXPECT_FALSE(LoadAuxBitmap(path.c_str(), bitmap, error));
        EXPECT_EQ(error, path + ": " + c.why);
    }
    AuxBitmap bitmap;
    std::string error;
    EXPECT_FALSE(LoadAuxBitmap((dir / "missing.bmp").string().c_str(), bitmap, error));
    // Only the end is compared, because the path before it lies in the fixture's own directory.
    EXPECT_TRUE(error.ends_with("missing.bmp: cannot be opened: No such file or directory")) << error;
}

}  // namespace
