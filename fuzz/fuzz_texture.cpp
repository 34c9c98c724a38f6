// Any bytes as an image file (DDS, BMP or TGA by their first bytes). A loaded BMP or TGA
// must hold every pixel its size claims, since the upload reads them all; a DDS keeps only
// the blocks its file holds, possibly none, and the upload checks each level against them.
#include "fuzz/fuzz_folder.h"
#include "view/world/texture_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile("image", data, size);
    TextureImage image;
    std::string error;
    if (!image.Load(path.c_str(), error)) return 0;
    if (image.width <= 0 || image.height <= 0) std::abort();
    if (image.fileKind != Dds &&
        image.dataSize != std::size_t(image.width) * std::size_t(image.height) * std::size_t(image.bitsPerPixel / 8))
        std::abort();
    // Touches the first and the last byte so that a buffer shorter than dataSize shows.
    if (image.dataSize) {
        volatile unsigned char ends = image.data[0] ^ image.data[image.dataSize - 1];
        (void)ends;
    }
    return 0;
}
