// Writes the level: its level file and every image the file names.
#pragma once

#include <string>

namespace assetgen {

// `dir` is the level folder (ResourceART/Levels). Returns false when a file can't be written.
bool WriteLevel(const std::string& dir);

}  // namespace assetgen
