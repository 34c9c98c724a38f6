#pragma once

#include "platform/image_file.h"

#include <GL/gl.h>

#include <cstdint>

// How DDS images reach OpenGL. ByRenderer, the default, uploads the DXT blocks as they
// are to a GPU and decodes them to RGBA first for a software renderer, which samples
// decoded texels much faster; the other two force one way (tests compare them).
enum class DxtUpload { ByRenderer, Compressed, Decoded };
extern DxtUpload dxtUpload;

// True when textures take the software renderer's way, as dxtUpload chooses (by default
// for the current context). That way also spares the renderer per-pixel work that does
// not change the picture: a level chosen for every pixel, a texture multiplied by white.
bool SoftwareTexturing();

// An image file on its way to becoming an OpenGL texture. Callers keep one record as
// scratch: set clampToEdge and magnified if wanted, Load, Upload, keep the returned name.
struct TextureImage : ImageFile {
    std::uint8_t clampToEdge = 0;
    // Set for an image seen at about its own size or larger nearly everywhere (the sky).
    // On the software path only its full-size level is uploaded and sampled, with no
    // choice of level for every pixel; where it is seen smaller, a few pixels differ by a
    // few levels of brightness.
    std::uint8_t magnified = 0;

    // Creates one texture from the loaded image, leaves it bound to GL_TEXTURE_2D and
    // returns its name; 0 when there is nothing that can be uploaded.
    GLuint Upload();
};
