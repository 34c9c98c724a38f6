// The level's ground: elevation samples, the ground texture painted from them and the
// tiling detail texture.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/image.h"

namespace assetgen {

// kAreaSize x kAreaSize samples, row r along +z, column c along +x.
std::vector<uint8_t> BuildElevation();
// Stretched once over the whole terrain by the texture coordinates the game gives it.
Image PaintGround(const std::vector<uint8_t>& elevation, int size);
// Repeated 16 times over the terrain, multiplied onto the ground; tiles without seams.
Image PaintDetail(int size);

}  // namespace assetgen
