#pragma once

// Small image files written by the tests themselves: DDS with solid DXT blocks, BMP and
// TGA with given pixels.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testimg {

using Bytes = std::vector<unsigned char>;

inline void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}
inline void Put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = static_cast<unsigned char>(v);
    b[at + 1] = static_cast<unsigned char>(v >> 8);
}

inline void Write(const std::string& path, const Bytes& b) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!b.empty()) std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

// One 4x4 block of a single colour (RGB 5:6:5) in the given DXT kind (1, 3 or 5).
inline Bytes SolidBlock(int dxt, std::uint16_t rgb565) {
    Bytes b;
    if (dxt == 3) b.assign(8, 0xFF);                       // explicit alpha, all opaque
    if (dxt == 5) b = {0xFF, 0xFF, 0, 0, 0, 0, 0, 0};      // alpha endpoints 255, index 0
    const unsigned char colour[8] = {static_cast<unsigned char>(rgb565),
                                     static_cast<unsigned char>(rgb565 >> 8),
                                     static_cast<unsigned char>(rgb565),
                                     static_cast<unsigned char>(rgb565 >> 8), 0, 0, 0, 0};
    b.insert(b.end(), colour, colour + 8);
    return b;
}

// A DDS file of width x height with the given mip count in its header. The linear size
// field is that of level 0; the body holds `bodyBlocks` solid blocks (by default the
// whole chain down to 1x1 or to `mips` levels).
inline Bytes Dds(int dxt, int width, int height, int mips, int bodyBlocks = -1,
                 std::uint16_t rgb565 = 0xF800) {
    Bytes b(128, 0);
    b[0] = 'D', b[1] = 'D', b[2] = 'S', b[3] = ' ';
    Put32(b, 4, 124);
    Put32(b, 12, height);
    Put32(b, 16, width);
    const int blockBytes = dxt == 1 ? 8 : 16;
    Put32(b, 20, ((width + 3) / 4) * ((height + 3) / 4) * blockBytes);
    Put32(b, 28, mips);
    b[84] = 'D', b[85] = 'X', b[86] = 'T', b[87] = static_cast<unsigned char>('0' + dxt);
    if (bodyBlocks < 0) {
        bodyBlocks = 0;
        int w = width, h = height;
        for (int i = 0; i < (mips < 1 ? 1 : mips); ++i) {
            w = w < 1 ? 1 : w, h = h < 1 ? 1 : h;
            bodyBlocks += ((w + 3) / 4) * ((h + 3) / 4);
            w /= 2, h /= 2;
        }
    }
    const Bytes block = SolidBlock(dxt, rgb565);
    for (int i = 0; i < bodyBlocks; ++i) b.insert(b.end(), block.begin(), block.end());
    return b;
}

// A BMP with the 54-byte header and rows padded to 4 bytes, as real BMP files are.
// `pixels` holds packed rows (bottom row first) of bits / 8 bytes a pixel.
inline Bytes Bmp(int width, int height, int bits, const Bytes& pixels) {
    Bytes b(54, 0);
    b[0] = 'B', b[1] = 'M';
    Put32(b, 10, 54);
    Put32(b, 14, 40);
    Put32(b, 18, static_cast<std::uint32_t>(width));
    Put32(b, 22, static_cast<std::uint32_t>(height));
    Put16(b, 26, 1);
    Put16(b, 28, static_cast<std::uint16_t>(bits));
    const std::size_t row = std::size_t(width) * (bits / 8);
    for (int r = 0; r < height && (r + 1) * row <= pixels.size(); ++r) {
        b.insert(b.end(), pixels.begin() + r * row, pixels.begin() + (r + 1) * row);
        b.resize(b.size() + (4 - row % 4) % 4, 0);
    }
    return b;
}

// A TGA with the 18-byte header followed by `pixels` as given.
inline Bytes Tga(int width, int height, int bits, const Bytes& pixels) {
    Bytes b(18, 0);
    b[2] = 2;
    Put16(b, 12, static_cast<std::uint16_t>(width));
    Put16(b, 14, static_cast<std::uint16_t>(height));
    b[16] = static_cast<unsigned char>(bits);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// width x height pixels of n bytes, every pixel the same bytes.
inline Bytes Fill(int width, int height, Bytes pixel) {
    Bytes out;
    for (int i = 0; i < width * height; ++i) out.insert(out.end(), pixel.begin(), pixel.end());
    return out;
}

}  // namespace testimg
