// The six faces of the sky box, painted from one sky function of direction so that they
// meet without seams.
#pragma once

#include "tools/assetgen/image.h"

namespace assetgen {

enum class SkyFace { Front, Back, Left, Right, Top, Bottom };

Image PaintSkyFace(SkyFace face, int size);

}  // namespace assetgen
