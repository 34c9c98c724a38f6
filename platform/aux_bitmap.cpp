#include "platform/aux_bitmap.h"

#include <cstdint>
#include <cstdio>
#include <span>

#include "codec/byte_reader.h"
#include "platform/file_failure.h"
#include "platform/files.h"

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

// What is wrong with the file, for its error line.
constexpr const char* kNotBitmap = "not an uncompressed 24-bit BMP image";
constexpr const char* kShort = "shorter than its header says";

bool ReadWholeFile(const char* path, std::vector<std::uint8_t>& bytes, std::string& error) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        error = OpenFailure(path);
        return false;
    }
    std::uint8_t block[65536];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes.insert(bytes.end(), block, block + n);
    std::fclose(file);
    return true;
}

// The two headers of the file, as far as the loader needs them.
struct BitmapHeader {
    std::uint32_t dataOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: the top row comes first
    std::uint16_t planes = 0;
    std::uint16_t bitsPerPixel = 0;
    std::uint32_t compression = 0;
};

void ReadHeader(ByteReader& r, BitmapHeader& h) {
    std::uint32_t fileSize, reserved;
    r.Magic("BM");
    r.U32(fileSize);
    r.U32(reserved);
    r.U32(h.dataOffset);
    r.U32(h.infoSize);
    r.I32(h.width);
    r.I32(h.height);
    r.U16(h.planes);
    r.U16(h.bitsPerPixel);
    r.U32(h.compression);
}

}  // namespace

bool LoadAuxBitmap(const char* path, AuxBitmap& bitmap, std::string& error) {
    std::vector<std::uint8_t> file;
    if (!ReadWholeFile(path, file, error)) return false;
    const auto fail = [&](const char* why) {
        error = FileFailure(path, why);
        return false;
    };
    if (file.size() < kFileHeaderSize + kInfoHeaderSize) return fail(kNotBitmap);
    ByteReader header(file);
    BitmapHeader h;
    ReadHeader(header, h);
    if (!header.Ok() || h.infoSize < kInfoHeaderSize || h.bitsPerPixel != 24 || h.compression != 0)
        return fail(kNotBitmap);
    if (h.width <= 0 || h.height == 0 || h.height == INT32_MIN) return fail(kNotBitmap);

    // A positive height stores the bottom row first, a negative one the top row first.
    const bool topDown = h.height < 0;
    const std::int32_t height = topDown ? -h.height : h.height;
    const std::uint64_t stride = (std::uint64_t(h.width) * 3 + 3) & ~std::uint64_t(3);
    // Checked before anything is made of the size, so that a header cannot ask for more
    // memory than the file brings.
    if (h.dataOffset > file.size() || stride * std::uint64_t(height) > file.size() - h.dataOffset)
        return fail(kShort);

    bitmap.width = h.width;
    bitmap.height = height;
    bitmap.pixels.resize(std::size_t(h.width) * 3 * std::size_t(height));
    const std::span<const std::uint8_t> pixels = std::span(file).subspan(h.dataOffset);
    ByteReader rows(pixels);
    for (std::int32_t fileRow = 0; fileRow < height; ++fileRow) {
        const std::int32_t row = topDown ? height - 1 - fileRow : fileRow;
        std::uint8_t* dst = bitmap.pixels.data() + std::size_t(row) * h.width * 3;
        // Each pixel is blue, green, red in the file.
        for (std::int32_t x = 0; x < h.width; ++x, dst += 3) {
            rows.U8(dst[2]);
            rows.U8(dst[1]);
            rows.U8(dst[0]);
        }
        rows.Skip(std::size_t(stride - std::uint64_t(h.width) * 3));
    }
    return rows.Ok() || fail(kShort);
}
