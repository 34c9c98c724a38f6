// The fighter craft: its mesh (nose along +z, up along +y) and its painted texture.
#pragma once

#include "tools/assetgen/image.h"
#include "tools/assetgen/mesh.h"

namespace assetgen {

Mesh BuildCraft();
Image PaintCraft(int size);

}  // namespace assetgen
