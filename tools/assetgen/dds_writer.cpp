/*
 * Saves an image as a DXT-compressed DDS file with a full mip chain. Each level is converted to
 * 8-bit RGBA, compressed with squish and appended to one buffer, then reduced with Downsample
 * until it reaches 1 by 1. The 128-byte header written in front records the top level's byte size
 * and the level count gathered on the way.
 */
#include "tools/assetgen/dds_writer.h"

#include <squish.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <vector>

namespace assetgen {
namespace {

void Put32(std::vector<uint8_t>& out, size_t offset, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[offset + i] = uint8_t(v >> (8 * i));
}

std::vector<uint8_t> ToBytes(const Image& image) {
  std::vector<uint8_t> rgba(image.pixels.size() * 4);
  // Clamp, scale and round to nearest: 0.5 becomes 128, and values outside 0 to 1 pin to 0 or 255.
  auto byte = [](float v) { return uint8_t(Clamp01(v) * 255.0f + 0.5f); };
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Color& c = image.pixels[i];
    rgba[i * 4 + 0] = byte(c.r);
    rgba[i * 4 + 1] = byte(c.g);
    rgba[i * 4 + 2] = byte(c.b);
    rgba[i * 4 + 3] = byte(c.a);
  }
  return rgba;
}

}  // namespace

bool WriteDds(const std::string& path, const Image& image, Dxt format, Fit fit) {
  int flags = format == Dxt::Dxt1 ? squish::kDxt1 : format == Dxt::Dxt3 ? squish::kDxt3 : squish::kDxt5;
  // Cluster fit searches harder for block colours and is slower than range fit.
  flags |= fit == Fit::Fast ? squish::kColourRangeFit : squish::kColourClusterFit;
  // Alpha weighting of colour error is only requested for the formats that store alpha separately.
  if (format != Dxt::Dxt1) flags |= squish::kWeightColourByAlpha;

  std::vector<uint8_t> blocks;
  uint32_t levels = 0;
  uint32_t topSize = 0;
  Image level = image;
  while (true) {
    std::vector<uint8_t> rgba = ToBytes(level);
    size_t size = size_t(squish::GetStorageRequirements(level.width, level.height, flags));
    size_t at = blocks.size();
    blocks.resize(at + size);
    squish::CompressImage(rgba.data(), level.width, level.height, blocks.data() + at, flags);
    // Only the top level's size goes into the header's linear size field.
    if (levels++ == 0) topSize = uint32_t(size);
    // The chain stops after the 1 by 1 level; if each step halves both sides, a 256 by 256 image
    // gives 9 levels.
    if (level.width == 1 && level.height == 1) break;
    level = Downsample(level);
  }

  // The 4-byte magic word and the 124-byte surface header.
  std::vector<uint8_t> header(128, 0);
  header[0] = 'D';
  header[1] = 'D';
  header[2] = 'S';
  header[3] = ' ';
  Put32(header, 4, 124);
  // caps, height, width, pixel format, mip-map count, linear size
  Put32(header, 8, 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000 | 0x80000);
  Put32(header, 12, uint32_t(image.height));
  Put32(header, 16, uint32_t(image.width));
  Put32(header, 20, topSize);
  Put32(header, 28, levels);
  Put32(header, 76, 32);   // pixel-format size
  Put32(header, 80, 0x4);  // FourCC present
  const char* fourCC = format == Dxt::Dxt1 ? "DXT1" : format == Dxt::Dxt3 ? "DXT3" : "DXT5";
  std::copy(fourCC, fourCC + 4, header.begin() + 84);
  Put32(header, 108, 0x1000 | 0x400000 | 0x8);  // texture, mip-mapped, complex

  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header.data()), std::streamsize(header.size()));
  out.write(reinterpret_cast<const char*>(blocks.data()), std::streamsize(blocks.size()));
  // A failed open leaves the stream failed, so the result also reports a file that could not be
  // created.
  return bool(out);
}

}  // namespace assetgen
