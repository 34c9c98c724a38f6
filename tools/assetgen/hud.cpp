#include "tools/assetgen/hud.h"

#include <cmath>

#include "tools/assetgen/paint.h"

namespace assetgen {
namespace {

const Color kPanel{0.04f, 0.07f, 0.11f, 0.55f};
const Color kEdge{0.55f, 0.80f, 1.0f, 0.85f};
const Color kClear{0.04f, 0.07f, 0.11f, 0.0f};

// A translucent dark panel with a thin light rim.
Color Panel(float d, float px) {
  Color c = Over(kClear, kPanel, Disc(d, 0, px));
  return Over(c, kEdge, Band(d + 0.004f, 0.0025f, px));
}

// The bar icons are drawn 0.8 x 0.25 with their bar 0.5 x 0.06 at 0.27 from the left and
// 0.10 from the top. The slot is cut clear so the bar drawn before the icon shows through.
Color BarFrame(float x, float y, float px) {
  Color c = Panel(RoundBoxDistance(x - 0.4f, y - 0.125f, 0.395f, 0.105f, 0.05f), px);
  float slot = BoxDistance(x - 0.52f, y - 0.13f, 0.25f, 0.03f);
  c.a *= Smoothstep(0.0f, px, slot);
  c = Over(c, Color{0.85f, 0.93f, 1.0f, 0.9f}, Band(slot - 0.007f, 0.002f, px));
  for (int i = 0; i <= 4; ++i) {
    float tick = Box(x - (0.27f + 0.125f * i), y - 0.182f, 0.0018f, 0.008f, px);
    c = Over(c, Color{0.85f, 0.93f, 1.0f, 0.8f}, tick);
  }
  return c;
}

Color Emblem(Color c, float x, float y, float px, Color fill) {
  float d = std::hypot(x - 0.135f, y - 0.125f);
  c = Over(c, Color{0.95f, 0.97f, 1.0f, 1.0f}, Disc(d, 0.092f, px));
  return Over(c, fill, Disc(d, 0.080f, px));
}

}  // namespace

Image PaintHealthIcon() {
  return PaintQuad(512, 128, 0.8f, 0.25f, [](float x, float y, float px) {
    Color c = Emblem(BarFrame(x, y, px), x, y, px, {0.82f, 0.10f, 0.08f, 1.0f});
    float cross = std::min(BoxDistance(x - 0.135f, y - 0.125f, 0.052f, 0.017f),
                           BoxDistance(x - 0.135f, y - 0.125f, 0.017f, 0.052f));
    return Over(c, Color{1, 1, 1, 1}, Disc(cross, 0, px));
  });
}

Image PaintEnergyIcon() {
  return PaintQuad(512, 128, 0.8f, 0.25f, [](float x, float y, float px) {
    Color c = Emblem(BarFrame(x, y, px), x, y, px, {0.10f, 0.32f, 0.85f, 1.0f});
    static const Point2 bolt[] = {{0.150f, 0.055f}, {0.100f, 0.135f}, {0.132f, 0.135f},
                                  {0.112f, 0.198f}, {0.172f, 0.110f}, {0.140f, 0.110f},
                                  {0.165f, 0.055f}};
    float d = PolygonDistance(x, y, bolt, 7);
    return Over(c, Color{1.0f, 0.88f, 0.2f, 1.0f}, Disc(d, 0, px));
  });
}

// Drawn 0.5 x 0.25; the ammo count is printed over its left part.
Image PaintWeaponUnderlay() {
  return PaintQuad(256, 128, 0.5f, 0.25f, [](float x, float y, float px) {
    Color c = Panel(RoundBoxDistance(x - 0.25f, y - 0.125f, 0.245f, 0.1f, 0.045f), px);
    c = Over(c, Color{0.0f, 0.0f, 0.0f, 0.45f}, Disc(RoundBoxDistance(x - 0.105f, y - 0.11f, 0.09f, 0.05f, 0.015f), 0, px));
    // A missile silhouette pointing right.
    static const Point2 missile[] = {{0.270f, 0.088f}, {0.300f, 0.113f}, {0.420f, 0.113f}, {0.468f, 0.125f},
                                     {0.420f, 0.137f}, {0.300f, 0.137f}, {0.270f, 0.162f}, {0.282f, 0.125f}};
    float shape = PolygonDistance(x, y, missile, 8);
    c = Over(c, Color{0.75f, 0.90f, 1.0f, 0.9f}, Disc(shape, 0, px));
    return c;
  });
}

// Drawn 0.1 x 0.1 in red (the texture is white and only its alpha shapes it).
Image PaintCrosshair() {
  return PaintQuad(128, 128, 0.1f, 0.1f, [](float x, float y, float px) {
    float dx = x - 0.05f, dy = y - 0.05f, r = std::hypot(dx, dy);
    float ring = Band(r - 0.028f, 0.0022f, px);
    float ticks = std::max(Box(dx, std::fabs(dy) - 0.040f, 0.0018f, 0.008f, px),
                           Box(std::fabs(dx) - 0.040f, dy, 0.008f, 0.0018f, px));
    float dot = Disc(r, 0.0035f, px);
    float stroke = std::max({ring, ticks, dot});
    float halo = std::max({Band(r - 0.028f, 0.0045f, px * 2), Box(dx, std::fabs(dy) - 0.040f, 0.0035f, 0.0095f, px * 2),
                           Box(std::fabs(dx) - 0.040f, dy, 0.0095f, 0.0035f, px * 2), Disc(r, 0.006f, px * 2)});
    Color c = Over(Color{0, 0, 0, 0}, Color{0.25f, 0.25f, 0.25f, 0.35f}, halo);
    return Over(c, Color{1, 1, 1, 1}, stroke);
  });
}

// The radar's disc: marks reach out to a radius of 0.45 of the image, with rings at a third
// and two thirds of that and a faint sweep; the game draws every mark itself.
Image PaintRadar() {
  return PaintQuad(256, 256, 1.0f, 1.0f, [](float x, float y, float px) {
    float dx = x - 0.5f, dy = y - 0.5f, r = std::hypot(dx, dy);
    Color green{0.35f, 1.0f, 0.55f, 0.9f};
    Color c = Over(Color{0, 0.1f, 0.05f, 0}, Color{0.0f, 0.12f, 0.06f, 0.7f}, Disc(r, 0.48f, px));
    float lines = std::max({Band(r - 0.47f, 0.006f, px), Band(r - 0.30f, 0.002f, px), Band(r - 0.15f, 0.002f, px)});
    lines = std::max(lines, std::max(Band(dx, 0.0015f, px), Band(dy, 0.0015f, px)) * Disc(r, 0.47f, px));
    c = Over(c, green, lines * 0.7f);
    // The sweep: a wedge fading behind the beam.
    float angle = std::atan2(dy, dx);
    float behind = std::fmod(angle + 6.2831853f - 0.6f, 6.2831853f);
    return Over(c, Color{0.3f, 1.0f, 0.5f, 0.2f}, (1 - Smoothstep(0.0f, 1.2f, behind)) * Disc(r, 0.47f, px));
  });
}

Image PaintPlayerStatus() {
  return PaintQuad(256, 128, 1.0f, 0.5f, [](float x, float y, float px) {
    Color c = Panel(RoundBoxDistance(x - 0.5f, y - 0.25f, 0.49f, 0.24f, 0.06f), px);
    for (int row = 0; row < 3; ++row) {
      float cy = 0.1f + 0.15f * row;
      c = Over(c, Color{0.0f, 0.0f, 0.0f, 0.4f}, Disc(RoundBoxDistance(x - 0.6f, y - cy, 0.34f, 0.05f, 0.02f), 0, px));
      c = Over(c, kEdge, Disc(std::hypot(x - 0.12f, y - cy), 0.035f, px));
    }
    return c;
  });
}

// Stretched over each hovered menu item (200 by 40 menu units, drawn about 0.52 x 0.10).
Image PaintMenuPointer() {
  return PaintQuad(256, 64, 0.52f, 0.104f, [](float x, float y, float px) {
    float d = RoundBoxDistance(x - 0.26f, y - 0.052f, 0.255f, 0.047f, 0.02f);
    Color fill{0.2f, 0.6f, 1.0f, 0.18f + 0.22f * (1 - y / 0.104f)};
    Color c = Over(Color{0.2f, 0.6f, 1.0f, 0}, fill, Disc(d, 0, px));
    c = Over(c, Color{0.6f, 0.9f, 1.0f, 0.95f}, Band(d + 0.003f, 0.002f, px));
    static const Point2 arrow[] = {{0.02f, 0.030f}, {0.045f, 0.052f}, {0.02f, 0.074f}};
    return Over(c, Color{0.8f, 0.95f, 1.0f, 1.0f}, Disc(PolygonDistance(x, y, arrow, 3), 0, px));
  });
}

}  // namespace assetgen
