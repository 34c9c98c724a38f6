// Writes 8-bit greyscale images as uncompressed TGA files (18-byte header).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// `samples` holds width x height bytes, row after row; the rows are stored in that order.
bool WriteGreyTga(const std::string& path, int width, int height, const std::vector<uint8_t>& samples);

}  // namespace assetgen
