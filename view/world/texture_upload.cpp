#include "view/world/texture_image.h"

#include "platform/gl_extensions.h"

#include <squish.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

void SetWrap(bool clampToEdge) {
    if (!clampToEdge) return;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::uint64_t DxtLevelSize(std::int64_t w, std::int64_t h, std::uint64_t block) {
    return std::uint64_t((w + 3) / 4) * std::uint64_t((h + 3) / 4) * block;
}

// True when the current context draws on the CPU (Mesa's llvmpipe, softpipe or swrast).
bool SoftwareRenderer() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!renderer) return false;
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (std::strstr(renderer, name)) return true;
    }
    return false;
}

// Decoded images take 4 bytes a texel, 8 times a DXT1 block stream: larger ones than any
// of the game's keep the compressed upload instead of a huge buffer.
constexpr std::int64_t kMaxDecodedBytes = std::int64_t(64) << 20;

bool DecodeDxt(const TextureImage& t) {
    return std::int64_t(t.width) * t.height * 4 <= kMaxDecodedBytes && SoftwareTexturing();
}

// One level as 8-bit RGBA, decoded block by block on this thread (libsquish's whole-image
// call would start a pool of threads for every level).
void UploadDecodedLevel(const TextureImage& t, int level, std::int64_t w, std::int64_t h,
                        const unsigned char* blocks, std::vector<unsigned char>& rgba) {
    const int flags = t.compressedFormat == 0x83F1 ? squish::kDxt1
                      : t.compressedFormat == 0x83F2 ? squish::kDxt3
                                                      : squish::kDxt5;
    const std::size_t blockBytes = t.compressedFormat == 0x83F1 ? 8 : 16;
    rgba.resize(std::size_t(w) * std::size_t(h) * 4);
    unsigned char texels[16 * 4];
    for (std::int64_t by = 0; by < h; by += 4) {
        for (std::int64_t bx = 0; bx < w; bx += 4) {
            squish::Decompress(texels, blocks, flags);
            blocks += blockBytes;
            // Blocks of levels smaller than 4 x 4 hold texels that the level does not have.
            for (std::int64_t y = by; y < std::min(by + 4, h); ++y) {
                for (std::int64_t x = bx; x < std::min(bx + 4, w); ++x) {
                    std::memcpy(&rgba[std::size_t(y * w + x) * 4], &texels[((y - by) * 4 + (x - bx)) * 4], 4);
                }
            }
        }
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, GLsizei(w), GLsizei(h), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
}

// Uploads the stored mip levels one by one, from level 0 down to 1 by 1, and stops at
// the first level that does not lie wholly inside the loaded bytes. A software renderer
// gets the levels decoded to RGBA, which it samples much faster than DXT blocks, with the
// same picture, and only the full-size level of a magnified image; a GPU gets the blocks
// as they are. Without the compressed-texture entry point there is no way to upload: 0.
GLuint UploadCompressed(TextureImage& t) {
    if (!ext::glCompressedTexImage2DARB) return 0;
    const std::uint64_t block = t.compressedFormat == 0x83F1 ? 8 : 16;
    if (DxtLevelSize(t.width, t.height, block) > t.dataSize) return 0;
    if (t.mipLevels < 1) t.mipLevels = 1;

    const bool decode = DecodeDxt(t);
    // Sampling one level with one filter skips the choice of level for every pixel.
    const int wanted = decode && t.magnified ? 1 : t.mipLevels;
    std::vector<unsigned char> rgba;
    GLint alignment = 4;
    if (decode) {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    std::int64_t w = t.width, h = t.height;
    std::uint64_t offset = 0;
    int levels = 0;
    while (levels < wanted) {
        w = std::max<std::int64_t>(w, 1);
        h = std::max<std::int64_t>(h, 1);
        const std::uint64_t size = DxtLevelSize(w, h, block);
        if (size > t.dataSize - offset) break;
        if (decode) {
            UploadDecodedLevel(t, levels, w, h, t.data + offset, rgba);
        } else {
            ext::glCompressedTexImage2DARB(GL_TEXTURE_2D, levels, t.compressedFormat, GLsizei(w),
                                           GLsizei(h), 0, GLsizei(size), t.data + offset);
        }
        offset += size;
        ++levels;
        if (w == 1 && h == 1) break;
        w /= 2;
        h /= 2;
    }
    if (decode) glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    t.mipLevels = levels;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (levels > 1) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
        // A chain cut short stays complete: sampling uses only the levels that exist.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    }
    SetWrap(t.clampToEdge);
    return name;
}

// One level of packed rows, n bytes a pixel, with n components. 8- and 16-bit images
// upload as luminance and luminance-alpha so that OpenGL reads exactly the loaded bytes.
GLuint UploadPixels(TextureImage& t) {
    static const GLenum formats[] = {0, GL_LUMINANCE, GL_LUMINANCE_ALPHA, GL_RGB, GL_RGBA};
    const int n = t.bitsPerPixel / 8;
    if (n < 1 || n > 4 || std::uint64_t(t.width) * t.height * n > t.dataSize) return 0;

    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, n, t.width, t.height, 0, formats[n], GL_UNSIGNED_BYTE,
                 t.data);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SetWrap(t.clampToEdge);
    return name;
}

}  // namespace

DxtUpload dxtUpload = DxtUpload::ByRenderer;

bool SoftwareTexturing() {
    switch (dxtUpload) {
    case DxtUpload::Compressed: return false;
    case DxtUpload::Decoded: return true;
    default: return SoftwareRenderer();
    }
}

GLuint TextureImage::Upload() {
    if (!data) return 0;
    return fileKind == Dds ? UploadCompressed(*this) : UploadPixels(*this);
}
