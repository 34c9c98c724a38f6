/*
 * Builds the bomb and missile meshes and paints their textures, sharing one texture layout between
 * mesh and picture. Ordnance lofts a Profile into a 16-segment body whose u runs 0 to 0.75 around
 * it and whose v runs nose to tail, then adds four fins per FinSet whose u runs 0.75 to 1 with
 * distance from the axis. PaintOrdnance inverts that same mapping texel by texel and hands each
 * texel's z and angle (or radius) to a colouring lambda. Each Build and Paint pair must pass the
 * same Profile and finSpanMax, or the paint lands off the fins.
 */
#include "tools/assetgen/weapons.h"

#include <cmath>
#include <functional>
#include <vector>

#include "tools/assetgen/noise.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

// Texture layout shared by both weapons: the body wrapped around the left three quarters
// (nose at the top), the fins seen from the side in the right quarter.
struct Profile {
  // Sorted by falling z; the first and last points have radius 0, closing the nose and tail.
  std::vector<std::pair<float, float>> points;  // (z, radius), nose first
  float frontZ() const { return points.front().first; }
  // Front z minus back z: 2.4 for kBomb (1.2 to -1.2), 3.2 for kMissile.
  float length() const { return points.front().first - points.back().first; }
};

struct FinSet {
  float rootFront, rootBack, tipFront, tipBack, rootRadius, tipRadius, thickness;
  float roll;  // angle of the first fin around the body, radians
};

// finSpanMax is the largest fin radius the texture holds; a fin reaching further would get u above
// 1.
Mesh Ordnance(const Profile& profile, const std::vector<FinSet>& fins, float finSpanMax) {
  std::vector<Section> sections;
  for (auto [z, r] : profile.points) sections.push_back({z, r, r, r, 0.0f});
  LoftOptions options;
  options.segments = 16;
  options.angleFrom = 0.5f;
  options.angleTo = 1.5f;
  Mesh m = Loft(sections, options, [&](float turn, int s, Vec3) {
    // The turn runs 0.5 to 1.5, so u runs 0 to 0.75; v is 0 at the nose and 1 at the tail, e.g. z
    // = 0 on the bomb gives v = 0.5.
    return Uv{0.75f * (turn - 0.5f), (profile.frontZ() - sections[s].z) / profile.length()};
  });
  auto finUv = [&](Vec3 p) {
    float r = std::sqrt(p.x * p.x + p.y * p.y);
    // Bomb fin tips at radius 0.58 with finSpanMax 0.6 land at u = 0.75 + 0.25 * 0.58 / 0.6, about
    // 0.99.
    return Uv{0.75f + 0.25f * r / finSpanMax, (profile.frontZ() - p.z) / profile.length()};
  };
  for (const FinSet& f : fins) {
    for (int i = 0; i < 4; ++i) {
      // Four fins a quarter turn apart, starting at the set's roll.
      float a = f.roll + float(i) * 1.5707964f;
      // At a = 0 the fin points along +y; normal is perpendicular to it in the xy plane.
      Vec3 out{std::sin(a), std::cos(a), 0}, normal{std::cos(a), -std::sin(a), 0};
      Surface fin{out * f.rootRadius + Vec3{0, 0, f.rootFront}, out * f.rootRadius + Vec3{0, 0, f.rootBack},
                  out * f.tipRadius + Vec3{0, 0, f.tipFront}, out * f.tipRadius + Vec3{0, 0, f.tipBack},
                  normal, f.thickness, f.thickness * 0.6f, 2, 4};
      m.Append(LiftingSurface(fin, finUv));
    }
  }
  return m;
}

// Calls paint(z, around, px) for the body texels and fin(z, r, px) for the fin texels.
Image PaintOrdnance(int size, const Profile& profile, float finSpanMax,
                    const std::function<Color(float, float, float)>& body,
                    const std::function<Color(float, float, float)>& fin) {
  Image img(size, size);
  // The z distance covered by one texel row, passed on so painted bands can be sized per texel.
  float px = profile.length() / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      float z = profile.frontZ() - v * profile.length();
      // Inverse of Ordnance's mapping: around is 0 to 1 across the body's three quarters, and r is
      // 0 to finSpanMax across the last quarter.
      img.At(x, y) = u < 0.75f ? body(z, u / 0.75f, px) : fin(z, (u - 0.75f) * 4 * finSpanMax, px);
    }
  }
  return img;
}

// Darkens by at most 7 percent with noise over the two given coordinates.
Color Worn(Color c, float a, float b) { return Scaled(c, 0.93f + 0.07f * Fractal(a * 6, b * 6, 41, 3)); }

const Profile kBomb{{{1.2f, 0.0f}, {1.13f, 0.15f}, {0.98f, 0.27f}, {0.7f, 0.35f}, {-0.3f, 0.36f},
                     {-0.75f, 0.28f}, {-1.05f, 0.17f}, {-1.2f, 0.13f}, {-1.2f, 0.0f}}};
const Profile kMissile{{{1.6f, 0.0f}, {1.48f, 0.08f}, {1.3f, 0.14f}, {1.1f, 0.16f}, {-1.45f, 0.16f},
                        {-1.6f, 0.13f}, {-1.6f, 0.0f}}};

}  // namespace

Mesh BuildBomb() {
  // One set of four fins rolled an eighth of a turn (pi/4), from the tail section back to the
  // tail.
  return Ordnance(kBomb, {{-0.55f, -1.15f, -0.95f, -1.2f, 0.15f, 0.58f, 0.05f, 0.7853982f}}, 0.6f);
}

Image PaintBomb(int size) {
  const Color olive{0.50f, 0.54f, 0.36f}, yellow{1.0f, 0.82f, 0.15f}, dark{0.16f, 0.17f, 0.14f};
  auto body = [&](float z, float around, float px) {
    Color c = olive;
    c = Over(c, yellow, Band(z - 0.62f, 0.06f, px));
    c = Over(c, yellow, Band(z - 0.45f, 0.03f, px));
    c = Over(c, dark, Smoothstep(1.0f, 1.02f, z));  // fuze cap
    c = Scaled(c, 1.0f - 0.4f * std::max(Band(z + 0.3f, 0.012f, px), Band(z - 0.2f, 0.012f, px)));
    // around * 2 pi * 0.36 is arc length at the body's widest radius, so the lug's 0.1 width is in
    // the same units as z.
    c = Over(c, dark, Band(around * 6.2831853f * 0.36f - 1.13f, 0.1f, px) * Band(z + 0.05f, 0.12f, px));  // lug
    return Worn(c, z, around);
  };
  auto fin = [&](float z, float, float px) {
    return Worn(Over(olive, yellow, Band(z + 1.1f, 0.04f, px)), z, 0.3f);
  };
  return PaintOrdnance(size, kBomb, 0.6f, body, fin);
}

Mesh BuildMissile() {
  return Ordnance(kMissile,
                  {{0.95f, 0.65f, 0.78f, 0.62f, 0.12f, 0.32f, 0.03f, 0.0f},
                   {-0.95f, -1.55f, -1.3f, -1.6f, 0.12f, 0.48f, 0.04f, 0.0f}},
                  0.5f);
}

Image PaintMissile(int size) {
  const Color white{0.92f, 0.92f, 0.90f}, red{0.90f, 0.16f, 0.10f}, dark{0.15f, 0.15f, 0.17f};
  auto body = [&](float z, float around, float px) {
    Color c = white;
    c = Over(c, dark, Smoothstep(1.29f, 1.31f, z));       // seeker dome
    c = Over(c, red, Band(z - 1.0f, 0.07f, px));          // warhead band
    c = Over(c, Color{0.95f, 0.8f, 0.1f}, Band(z - 0.85f, 0.03f, px));
    c = Over(c, Color{0.55f, 0.56f, 0.58f}, Smoothstep(-1.3f, -1.35f, z));  // motor nozzle
    c = Scaled(c, 1.0f - 0.35f * std::max(Band(z - 0.3f, 0.01f, px), Band(z + 0.6f, 0.01f, px)));
    return Worn(c, z, around);
  };
  auto fin = [&](float z, float r, float px) {
    // Red only beyond radius 0.36 and behind z = 0, which only the rear fins (tip radius 0.48)
    // reach.
    Color c = Over(Color{0.80f, 0.80f, 0.80f}, red, Smoothstep(0.36f, 0.38f, r) * (z < 0 ? 1.0f : 0.0f));
    return Worn(Scaled(c, 1.0f - 0.3f * Band(r - 0.2f, 0.006f, px)), z, r);
  };
  return PaintOrdnance(size, kMissile, 0.5f, body, fin);
}

}  // namespace assetgen
