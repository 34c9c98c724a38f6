// Floating-point RGBA images the generator paints into before they are compressed.
#pragma once

#include <vector>

namespace assetgen {

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
};

Color Mix(Color a, Color b, float t);
Color Scaled(Color c, float k);  // scales r, g, b; keeps alpha
float Clamp01(float v);
float Smoothstep(float edge0, float edge1, float x);

// Paints `top` over `base` with the usual "over" rule, `coverage` scaling top's alpha.
Color Over(Color base, Color top, float coverage);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Color> pixels;  // row 0 first: the first row stored in the file

  Image() = default;
  Image(int w, int h, Color fill = {});
  Color& At(int x, int y) { return pixels[y * width + x]; }
  const Color& At(int x, int y) const { return pixels[y * width + x]; }
  // Bilinear read with wrap-around, at texel-space coordinates (texel centres at +0.5).
  Color SampleWrapped(float x, float y) const;
};

// Half-size image; colour is averaged weighted by alpha so transparent texels bleed no
// dark fringe into the visible ones.
Image Downsample(const Image& src);

}  // namespace assetgen
