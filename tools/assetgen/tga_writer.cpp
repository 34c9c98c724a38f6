#include "tools/assetgen/tga_writer.h"

#include <fstream>

namespace assetgen {

bool WriteGreyTga(const std::string& path, int width, int height, const std::vector<uint8_t>& samples) {
  uint8_t header[18] = {};
  header[2] = 3;  // uncompressed greyscale
  header[12] = uint8_t(width);
  header[13] = uint8_t(width >> 8);
  header[14] = uint8_t(height);
  header[15] = uint8_t(height >> 8);
  header[16] = 8;     // bits per pixel
  header[17] = 0x20;  // first stored row is the top row
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  out.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(size_t(width) * height));
  return bool(out);
}

}  // namespace assetgen
