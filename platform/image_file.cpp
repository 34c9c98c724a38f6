#include "platform/image_file.h"

#include "codec/byte_reader.h"
#include "platform/file_failure.h"
#include "platform/files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Sizes a file may announce. Larger images are refused instead of allocated: no
// texture of the game comes near them.
constexpr std::int64_t kMaxDimension = 16384;
constexpr std::int64_t kMaxBytes = std::int64_t(256) << 20;

constexpr std::int32_t kDxt1 = 0x83F1;
constexpr std::int32_t kDxt3 = 0x83F2;
constexpr std::int32_t kDxt5 = 0x83F3;

bool DimensionsFit(std::int64_t w, std::int64_t h) {
    return w >= 1 && h >= 1 && w <= kMaxDimension && h <= kMaxDimension;
}

// Reads exactly n bytes from the current position; false on a short read.
bool ReadExactly(std::FILE* f, unsigned char* to, std::size_t n) {
    return std::fread(to, 1, n, f) == n;
}

}  // namespace

ImageFile::~ImageFile() { Release(); }

void ImageFile::Release() {
    delete[] data;
    data = nullptr;
    dataSize = 0;
}

namespace {

// The DXT block stream after the 128-byte header. Only what the file really holds is
// kept: the announced size is cut to the file's length, and Upload makes only the mip
// levels that lie inside it.
bool ReadDds(ImageFile& t, std::FILE* f, std::int64_t length) {
    unsigned char h[128];
    if (!ReadExactly(f, h, sizeof h)) return false;
    // The header's fields that matter here; the rest is passed over.
    std::uint32_t height, width, linearSize, mipCount;
    std::uint8_t fourCc[4];
    ByteReader r(h);
    r.Skip(12);
    r.U32(height);
    r.U32(width);
    r.U32(linearSize);
    r.Skip(4);
    r.U32(mipCount);
    r.Skip(52);
    r.Raw(fourCc, sizeof fourCc);
    if (!r.Ok()) return false;
    std::int32_t format;
    std::uint64_t factor;
    if (std::memcmp(fourCc, "DXT1", 4) == 0) {
        format = kDxt1, factor = 2;
    } else if (std::memcmp(fourCc, "DXT3", 4) == 0) {
        format = kDxt3, factor = 4;
    } else if (std::memcmp(fourCc, "DXT5", 4) == 0) {
        format = kDxt5, factor = 4;
    } else {
        return false;
    }
    if (!DimensionsFit(width, height)) return false;

    const std::uint64_t announced = mipCount > 1 ? linearSize * factor : linearSize;
    const std::size_t size = std::min<std::uint64_t>(announced, length - 128);
    t.data = new unsigned char[size]();
    t.dataSize = size;
    ReadExactly(f, t.data, size);
    t.width = static_cast<std::int32_t>(width);
    t.height = static_cast<std::int32_t>(height);
    t.bitsPerPixel = 0;
    t.compressedFormat = format;
    t.mipLevels = static_cast<std::int32_t>(std::min<std::uint32_t>(mipCount, 64));
    t.fileKind = Dds;
    return true;
}

// Allocates width x height pixels of bits / 8 bytes; false for dimensions or depths no
// texture can have.
bool AllocatePixels(ImageFile& t, std::int64_t w, std::int64_t h, std::int64_t bits) {
    const std::int64_t n = bits / 8;
    if (!DimensionsFit(w, h) || n < 1 || n > 4 || w * h * n > kMaxBytes) return false;
    t.dataSize = static_cast<std::size_t>(w * h * n);
    t.data = new unsigned char[t.dataSize]();
    t.width = static_cast<std::int32_t>(w);
    t.height = static_cast<std::int32_t>(h);
    t.bitsPerPixel = static_cast<std::int32_t>(bits);
    return true;
}

// Uncompressed rows straight after the 54-byte header, bottom row first, blue-green-red
// byte order kept. The file pads each row to 4 bytes; the padding is skipped so that the
// rows in memory are packed. A file shorter than its pixels still loads: the missing
// tail stays zero.
bool ReadBmp(ImageFile& t, std::FILE* f) {
    unsigned char h[54];
    if (!ReadExactly(f, h, sizeof h)) return false;
    std::int32_t width, height;
    std::uint16_t bits;
    ByteReader r(h);
    r.Skip(18);
    r.I32(width);
    r.I32(height);
    r.Skip(2);
    r.U16(bits);
    if (!r.Ok() || !AllocatePixels(t, width, height, bits)) return false;
    const std::size_t row = t.dataSize / t.height;
    const long padding = static_cast<long>((4 - row % 4) % 4);
    for (std::int32_t r = 0; r < t.height; ++r) {
        if (!ReadExactly(f, t.data + r * row, row)) break;
        if (padding && std::fseek(f, padding, SEEK_CUR) != 0) break;
    }
    t.fileKind = Bmp;
    return true;
}

// Uncompressed pixels straight after the 18-byte header; refused when they would be
// larger than the whole file.
bool ReadTga(ImageFile& t, std::FILE* f, std::int64_t length) {
    unsigned char h[18];
    if (!ReadExactly(f, h, sizeof h)) return false;
    std::int16_t width, height;
    std::int8_t depth;
    ByteReader r(h);
    r.Skip(12);
    r.I16(width);
    r.I16(height);
    r.I8(depth);
    if (!r.Ok()) return false;
    const std::int64_t w = width, ht = height, bits = depth;
    if (w * ht * (bits / 8) > length) return false;
    if (!AllocatePixels(t, w, ht, bits)) return false;
    ReadExactly(f, t.data, t.dataSize);
    t.fileKind = Tga;
    return true;
}

}  // namespace

bool ImageFile::Load(const char* path, std::string& error) {
    Release();
    std::FILE* f = OpenFile(path, "rb");
    if (!f) {
        error = OpenFailure(path);
        return false;
    }
    char magic[5] = {};
    std::fread(magic, 1, 4, f);
    std::fseek(f, 0, SEEK_END);
    const std::int64_t length = std::max<long>(std::ftell(f), 0);
    std::fseek(f, 0, SEEK_SET);

    bool ok;
    if (std::strcmp(magic, "DDS ") == 0) {
        ok = ReadDds(*this, f, length);
    } else if (magic[0] == 'B' && magic[1] == 'M') {
        ok = ReadBmp(*this, f);
    } else {
        ok = ReadTga(*this, f, length);
    }
    std::fclose(f);
    if (ok) return true;
    Release();
    error = FileFailure(path, "not a DDS, BMP or TGA image this game can read");
    return false;
}
