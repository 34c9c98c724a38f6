#include "fixture_3ds.h"
#include "platform/aux_bitmap.h"

namespace {

using AuxBitmapTest = Model3DSTest;

// 3 x 2 pixels, bottom row first: rows of 9 bytes padded to 12 in the file.
const std::vector<std::uint8_t> kPixels = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};

TEST_F(AuxBitmapTest, ReadsRgbRowsBottomFirstFromEitherRowOrder) {
    const auto bitmap = LoadAuxBitmap(Write("up.bmp", Bmp24(3, 2, kPixels)).c_str());
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->width, 3);
    EXPECT_EQ(bitmap->height, 2);
    EXPECT_EQ(bitmap->pixels, kPixels);

    // A negative height stores the top row first; the result is the same image.
    std::string topDown = Bmp24(3, 2, kPixels);
    const std::string bottomRow = topDown.substr(54, 12);
    topDown.replace(54, 12, topDown.substr(66, 12));
    topDown.replace(66, 12, bottomRow);
    topDown.replace(22, 4, U32(std::uint32_t(-2)));
    const auto flipped = LoadAuxBitmap(Write("down.bmp", topDown).c_str());
    ASSERT_TRUE(flipped);
    EXPECT_EQ(flipped->pixels, kPixels);
}

TEST_F(AuxBitmapTest, RefusesWhatItCannotReadWithinTheFile) {
    const std::string good = Bmp24(3, 2, kPixels);
    auto patched = [&](std::size_t at, const std::string& bytes) { return std::string(good).replace(at, bytes.size(), bytes); };
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not_bmp", patched(0, "XX")},
        {"header_only", good.substr(0, 54)},
        {"short_pixels", good.substr(0, good.size() - 1)},
        {"32_bits", patched(28, U16(32))},
        {"compressed", patched(30, U32(1))},
        {"offset_past_end", patched(10, U32(0xFFFFFFF0u))},
        {"huge_width", patched(18, U32(0x7FFFFFFF))},
        {"zero_width", patched(18, U32(0))},
        {"most_negative_height", patched(22, U32(0x80000000u))},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        EXPECT_FALSE(LoadAuxBitmap(Write(std::string(label) + ".bmp", bytes).c_str()));
    }
    EXPECT_FALSE(LoadAuxBitmap((dir / "missing.bmp").string().c_str()));
}

}  // namespace
