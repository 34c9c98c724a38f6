#include "tools/assetgen/icon.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "tools/assetgen/paint.h"

#include <stb_image_write.h>

namespace assetgen {
namespace {

constexpr int Sizes[] = {16, 24, 32, 48, 256};

// The picture in units of a 1 x 1 square, y from the top.
Color PaintIconAt(float x, float y, float px) {
  const float dx = x - 0.5f, dy = y - 0.5f;
  const float r = std::hypot(dx, dy);
  const Color deep{0.05f, 0.12f, 0.32f, 1}, light{0.30f, 0.55f, 0.85f, 1};
  Color sky = Mix(light, deep, Clamp01(y));
  sky.a = Disc(r, 0.48f, px);
  // A delta wing pointing up, its tail notched.
  static const Point2 wing[] = {{0.50f, 0.10f}, {0.86f, 0.78f}, {0.60f, 0.70f}, {0.50f, 0.82f},
                                {0.40f, 0.70f}, {0.14f, 0.78f}};
  const float wingCover = Disc(PolygonDistance(x, y, wing, 6), 0, px);
  const Color hull{0.95f, 0.95f, 0.97f, 1};
  Color c = Over(sky, hull, wingCover);
  // Its engine's glow under the tail.
  const Color glow{1.0f, 0.55f, 0.10f, 1};
  c = Over(c, glow, Disc(std::hypot(x - 0.5f, y - 0.86f), 0.05f, px) * sky.a);
  return c;
}

std::uint8_t Byte(float v) { return std::uint8_t(Clamp01(v) * 255.0f + 0.5f); }

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// One image as an icon file keeps it: a bitmap header of twice its height, 32-bit BGRA
// rows from the bottom up, then a 1-bit mask of as many rows (all clear: the alpha rules).
std::vector<std::uint8_t> IconImage(int size) {
  const Image image = PaintQuad(size, size, 1.0f, 1.0f, PaintIconAt);
  std::vector<std::uint8_t> out;
  Put32(out, 40);
  Put32(out, std::uint32_t(size));
  Put32(out, std::uint32_t(size * 2));
  Put16(out, 1);
  Put16(out, 32);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (int y = size - 1; y >= 0; --y) {
    for (int x = 0; x < size; ++x) {
      const Color& c = image.At(x, y);
      out.push_back(Byte(c.b));
      out.push_back(Byte(c.g));
      out.push_back(Byte(c.r));
      out.push_back(Byte(c.a));
    }
  }
  const int maskRow = (size + 31) / 32 * 4;
  out.insert(out.end(), std::size_t(maskRow * size), 0);
  return out;
}

}  // namespace

bool WriteIconPng(const std::string& path, int size) {
  const Image image = PaintQuad(size, size, 1.0f, 1.0f, PaintIconAt);
  std::vector<std::uint8_t> rgba;
  rgba.reserve(std::size_t(size) * std::size_t(size) * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const Color& c = image.At(x, y);
      for (float v : {c.r, c.g, c.b, c.a}) rgba.push_back(Byte(v));
    }
  }
  return stbi_write_png(path.c_str(), size, size, 4, rgba.data(), size * 4) != 0;
}

bool WriteIcon(const std::string& path) {
  constexpr int count = int(sizeof Sizes / sizeof Sizes[0]);
  std::vector<std::vector<std::uint8_t>> images;
  for (int size : Sizes) images.push_back(IconImage(size));
  std::vector<std::uint8_t> file;
  Put16(file, 0);
  Put16(file, 1);  // an icon
  Put16(file, count);
  std::uint32_t offset = 6 + 16 * count;
  for (int i = 0; i < count; ++i) {
    file.push_back(std::uint8_t(Sizes[i] & 0xFF));  // 256 is written as 0
    file.push_back(std::uint8_t(Sizes[i] & 0xFF));
    file.push_back(0);
    file.push_back(0);
    Put16(file, 1);
    Put16(file, 32);
    Put32(file, std::uint32_t(images[i].size()));
    Put32(file, offset);
    offset += std::uint32_t(images[i].size());
  }
  for (const auto& image : images) file.insert(file.end(), image.begin(), image.end());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  return bool(out);
}

}  // namespace assetgen
