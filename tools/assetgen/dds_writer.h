// Writes images as DDS files with DXT block compression (libsquish) and a full mip chain.
#pragma once

#include <string>

#include "tools/assetgen/image.h"

namespace assetgen {

enum class Dxt { Dxt1, Dxt3, Dxt5 };

// Best: libsquish's cluster fit, for art seen up close. Fast: its range fit, many times
// quicker and good enough for large natural images (ground, sky).
enum class Fit { Best, Fast };

// Width and height must be powers of two. Returns false when the file can't be written.
bool WriteDds(const std::string& path, const Image& image, Dxt format, Fit fit = Fit::Best);

}  // namespace assetgen
