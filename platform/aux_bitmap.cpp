#include "platform/aux_bitmap.h"

#include "platform/file_failure.h"
#include "platform/files.h"

#include <cstdint>
#include <cstdio>

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

std::uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }

bool ReadWholeFile(const char* path, std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        error = OpenFailure(path);
        return false;
    }
    unsigned char block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + n);
    std::fclose(file);
    return true;
}

// What is wrong with the file, for its error line.
constexpr const char* kNotBitmap = "not an uncompressed 24-bit BMP image";
constexpr const char* kShort = "shorter than its header says";

}  // namespace

bool LoadAuxBitmap(const char* path, AuxBitmap& bitmap, std::string& error) {
    std::vector<unsigned char> file;
    if (!ReadWholeFile(path, file, error)) return false;
    const auto fail = [&](const char* why) {
        error = FileFailure(path, why);
        return false;
    };
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') return fail(kNotBitmap);
    const unsigned char* info = file.data() + kFileHeaderSize;
    const std::uint64_t dataOffset = U32(file.data() + 10);
    const std::int32_t width = std::int32_t(U32(info + 4));
    const std::int32_t rawHeight = std::int32_t(U32(info + 8));
    if (U32(info) < kInfoHeaderSize || U16(info + 14) != 24 || U32(info + 16) != 0) return fail(kNotBitmap);
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return fail(kNotBitmap);

    // A positive height stores the bottom row first, a negative one the top row first.
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    const std::uint64_t stride = (std::uint64_t(width) * 3 + 3) & ~std::uint64_t(3);
    if (dataOffset > file.size() || stride * std::uint64_t(height) > file.size() - dataOffset) return fail(kShort);

    bitmap.width = width;
    bitmap.height = height;
    bitmap.pixels.resize(std::size_t(width) * 3 * std::size_t(height));
    for (std::int32_t row = 0; row < height; ++row) {
        const std::int32_t fileRow = topDown ? height - 1 - row : row;
        const unsigned char* src = file.data() + dataOffset + stride * std::uint64_t(fileRow);
        unsigned char* dst = bitmap.pixels.data() + std::size_t(row) * width * 3;
        for (std::int32_t x = 0; x < width; ++x, src += 3, dst += 3) {
            dst[0] = src[2];
            dst[1] = src[1];
            dst[2] = src[0];
        }
    }
    return true;
}
