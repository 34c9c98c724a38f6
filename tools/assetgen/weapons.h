// The bomb and the missile: bodies of revolution with fins (nose along +z, up along +y),
// each with its own painted texture.
#pragma once

#include "tools/assetgen/image.h"
#include "tools/assetgen/mesh.h"

namespace assetgen {

Mesh BuildBomb();
Image PaintBomb(int size);
Mesh BuildMissile();
Image PaintMissile(int size);

}  // namespace assetgen
