#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <cstdint>

enum TextureFileKind { Bmp = 1, Tga = 2, Dds = 3 };

// How DDS images reach OpenGL. ByRenderer, the default, uploads the DXT blocks as they
// are to a GPU and decodes them to RGBA first for a software renderer, which samples
// decoded texels much faster; the other two force one way (tests compare them).
enum class DxtUpload { ByRenderer, Compressed, Decoded };
extern DxtUpload dxtUpload;

// True when textures take the software renderer's way, as dxtUpload chooses (by default
// for the current context). That way also spares the renderer per-pixel work that does
// not change the picture: a level chosen for every pixel, a texture multiplied by white.
bool SoftwareTexturing();

// One image read from a DDS (DXT1/3/5), BMP or TGA file, ready to become an OpenGL
// texture. Callers keep one record as scratch: set clampToEdge and magnified if wanted,
// Load, Upload, keep the returned name. The record owns its pixel buffer; a new Load
// releases the previous one, so an image whose bytes must stay (the level's elevation)
// gets a record of its own.
struct TextureImage {
    unsigned char* data = nullptr;  // pixels (rows packed, bottom row first) or DXT blocks
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bitsPerPixel = 0;  // BMP and TGA only
    std::uint8_t clampToEdge = 0;
    // Set for an image seen at about its own size or larger nearly everywhere (the sky).
    // On the software path only its full-size level is uploaded and sampled, with no
    // choice of level for every pixel; where it is seen smaller, a few pixels differ by a
    // few levels of brightness.
    std::uint8_t magnified = 0;
    std::int32_t fileKind = 0;          // TextureFileKind of the last successful load
    std::int32_t compressedFormat = 0;  // DDS only
    std::int32_t mipLevels = 0;         // DDS only; Upload writes back the levels it made
    std::size_t dataSize = 0;           // bytes behind data

    TextureImage() = default;
    TextureImage(const TextureImage&) = delete;
    TextureImage& operator=(const TextureImage&) = delete;
    ~TextureImage();

    // Reads the file; false when it can't be opened or its header is unusable (the record
    // then holds no pixel data).
    bool Load(const char* path);
    // Creates one texture from the loaded image, leaves it bound to GL_TEXTURE_2D and
    // returns its name; 0 when there is nothing that can be uploaded.
    GLuint Upload();
    // Frees the pixel buffer.
    void Release();
};
