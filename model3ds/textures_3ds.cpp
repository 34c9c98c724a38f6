#include "model3ds/model3ds.h"

#include "platform/aux_bitmap.h"
#include "platform/file_failure.h"
#include "platform/files.h"
#include "platform/message_box.h"

#include <GL/glu.h>
#include <stb/stb_image.h>

#include <cstring>
#include <string>

namespace {

// JPEG rows come top row first; the texture takes the bottom row first, as bitmaps give it.
bool LoadJpeg(const char* path, AuxBitmap& image, std::string& error) {
    std::FILE* file = OpenFile(path, "rb");
    if (file == nullptr) {
        error = OpenFailure(path);
        return false;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* data = stbi_load_from_file(file, &width, &height, &channels, 3);
    std::fclose(file);
    if (data == nullptr) {
        error = FileFailure(path, "not a JPEG image this game can read");
        return false;
    }
    image.width = width;
    image.height = height;
    const std::size_t rowSize = std::size_t(width) * 3;
    image.pixels.resize(rowSize * std::size_t(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(image.pixels.data() + rowSize * (height - 1 - row), data + rowSize * row, rowSize);
    stbi_image_free(data);
    return true;
}

}  // namespace

void Model3DS::CreateTextures() {
    for (std::size_t i = 0; i < materials.size(); ++i) {
        materials[i].textureIndex = std::int32_t(i);
        if (materials[i].textureFile[0] != '\0' && i < std::size_t(kMaxTextures)) CreateTexture(int(i));
    }
}

// The extension test is exact: ".BMP" is read as a bitmap, ".JPG" and "JPEG" as JPEG, and
// a texture of any other extension (".bmp" too) is made without an image.
void Model3DS::CreateTexture(int index) {
    const char* name = materials[index].textureFile;
    const std::string path = std::string("data/texture/") + name;
    const std::size_t length = std::strlen(name);
    const char* extension = length >= 4 ? name + length - 4 : "";
    const bool bitmap = std::strcmp(extension, ".BMP") == 0;
    const bool jpeg = std::strcmp(extension, ".JPG") == 0 || std::strcmp(extension, "JPEG") == 0;

    AuxBitmap image;
    if (bitmap || jpeg) {
        std::string error;
        if (!(bitmap ? LoadAuxBitmap(path.c_str(), image, error) : LoadJpeg(path.c_str(), image, error))) {
            // The material stays untextured and the rest of the model loads on; the box
            // names the file, as the loader always has.
            ShowMessageBox("Error!", path.c_str());
            return;
        }
    }
    glGenTextures(1, &textures[index]);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, textures[index]);
    if (bitmap || jpeg) {
        gluBuild2DMipmaps(GL_TEXTURE_2D, 3, image.width, image.height, GL_RGB, GL_UNSIGNED_BYTE,
                          image.pixels.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}
