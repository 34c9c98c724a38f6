// Any bytes as an image file (DDS, BMP or TGA by their first bytes). A loaded image
// must have as many bytes behind its data as it claims.
#include "fuzz/fuzz_folder.h"
#include "render/texture_image.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteFuzzFile("image", data, size);
    TextureImage image;
    if (!image.Load(path.c_str())) return 0;
    if (!image.data || image.dataSize == 0 || image.width <= 0 || image.height <= 0) std::abort();
    // Touches the first and the last byte so that a buffer shorter than dataSize shows.
    volatile unsigned char ends = image.data[0] ^ image.data[image.dataSize - 1];
    (void)ends;
    return 0;
}
