// Writes a mesh as an ASE text scene laid out the way the modelling tool's ASCII export
// lays it out: header, scene block, one textured material, one geometry object.
#pragma once

#include <string>

#include "tools/assetgen/mesh.h"

namespace assetgen {

bool WriteAse(const std::string& path, const std::string& objectName, const std::string& bitmap,
              const Mesh& mesh);

}  // namespace assetgen
