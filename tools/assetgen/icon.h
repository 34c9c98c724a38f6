// The program's icon: a craft seen from above on a round patch of sky, in the sizes
// Windows shows (16, 24, 32, 48 and 256 pixels), written as one .ico file, and as one
// PNG file of a size for the Linux desktop's menu.
#pragma once

#include <string>

namespace assetgen {

bool WriteIcon(const std::string& path);
bool WriteIconPng(const std::string& path, int size);

}  // namespace assetgen
