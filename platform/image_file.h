#pragma once

#include <cstddef>
#include <cstdint>

#include <string>

enum TextureFileKind { Bmp = 1, Tga = 2, Dds = 3 };

// The pixels of one DDS (DXT1/3/5), BMP or TGA file, as the file stores them. Reading an
// image needs no window or OpenGL context: the terrain's heights come from one, in a
// headless run as in a windowed one. The record owns its pixel buffer; a new Load
// releases the previous one.
struct ImageFile {
    unsigned char* data = nullptr;  // pixels (rows packed, bottom row first) or DXT blocks
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;      // BMP and TGA only
    std::int32_t fileKind = 0;          // TextureFileKind of the last successful load
    std::int32_t compressedFormat = 0;  // DDS only: OpenGL's S3TC format of the blocks
    std::int32_t mipLevels = 0;         // DDS only; an upload writes back the levels it made
    std::size_t dataSize = 0;           // bytes behind data

    ImageFile() = default;
    ImageFile(const ImageFile&) = delete;
    ImageFile& operator=(const ImageFile&) = delete;
    // Virtual: a texture's image may be held, and deleted, as the plain image it is.
    virtual ~ImageFile();

    // Reads the file; false, with `error` naming the file, when it can't be opened or its
    // header is unusable (the record then holds no pixel data).
    bool Load(const char* path, std::string& error);
    // Frees the pixel buffer.
    void Release();
};
