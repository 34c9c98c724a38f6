/*
 * Builds the fighter's mesh from separately shaped parts and paints the matching texture atlas.
 * Each part function either lofts a list of cross sections or builds lifting surfaces, and gives
 * every vertex a texture coordinate through the layout maps, so BuildCraft only appends the parts
 * into one mesh. PaintCraft walks the texture the other way: for each texel it picks the atlas
 * region, inverts that region's map back to part coordinates, and asks that part's painter for a
 * colour. The painters stack masks over a camouflage base, darken panel lines and finish with
 * grime, taking px as the span of one texel in their own units.
 */
#include "tools/assetgen/craft.h"

#include <cmath>
#include <vector>

#include "tools/assetgen/craft_layout.h"
#include "tools/assetgen/noise.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {
namespace {

using namespace craft;

Mesh Fuselage() {
  // z, half width, top, bottom, centre height, roundness
  std::vector<Section> sections = {
      {13.0f, 0.0f, 0.0f, 0.0f, 0.10f},        {12.2f, 0.22f, 0.22f, 0.20f, 0.10f},
      {11.0f, 0.45f, 0.45f, 0.38f, 0.12f},     {9.0f, 0.80f, 0.72f, 0.60f, 0.16f, 2.2f},
      {6.5f, 1.05f, 0.88f, 0.75f, 0.18f, 2.4f}, {3.5f, 1.35f, 0.90f, 0.85f, 0.15f, 2.8f},
      {0.0f, 1.55f, 0.85f, 0.85f, 0.10f, 3.0f}, {-3.5f, 1.60f, 0.80f, 0.82f, 0.08f, 3.0f},
      {-7.0f, 1.50f, 0.72f, 0.75f, 0.05f, 2.8f}, {-9.5f, 1.35f, 0.62f, 0.66f, 0.05f, 2.4f},
      {-10.6f, 1.25f, 0.58f, 0.62f, 0.05f, 2.2f}, {-11.3f, 1.05f, 0.52f, 0.55f, 0.05f, 2.0f},
  };
  LoftOptions options;
  options.segments = 20;
  // With these angles turn runs from 0.5 to 1.5, which FuselageUv maps to u from 0 to 0.5; the
  // spine at turn 1.0 lands on u = 0.25.
  options.angleFrom = 0.5f;  // start under the belly, so the texture seam is out of sight
  options.angleTo = 1.5f;
  // The section's z is used instead of the vertex z, so all vertices of one section share a v; the
  // section at z = 0 gets v = 13 / 24.5, about 0.53.
  return Loft(sections, options, [&](float turn, int s, Vec3) { return FuselageUv(turn, sections[s].z); });
}

Mesh Nozzle() {
  // The engine's end face: a ring narrowing into the dark nozzle throat.
  std::vector<Section> sections = {
      {-11.3f, 1.05f, 0.52f, 0.55f, 0.05f, 2.0f},
      {-11.1f, 0.75f, 0.40f, 0.42f, 0.05f, 2.0f},
      {-10.6f, 0.0f, 0.0f, 0.0f, 0.05f},
  };
  LoftOptions options;
  options.segments = 20;
  options.angleFrom = 0.5f;
  options.angleTo = 1.5f;
  Mesh m = Loft(sections, options, [](float, int, Vec3 p) { return NozzleUv(p); });
  // The loft's outward rule points these faces sideways; the end face must look backwards.
  for (Face& f : m.faces) {
    if (FaceNormal(m, f).z > 0) {
      // Swapping corners B and C reverses the winding, and the texture corners swap with them;
      // after the swap the edges run AC, CB and BA, so the flags for AB and CA trade places.
      std::swap(f.vertex[1], f.vertex[2]);
      std::swap(f.tvertex[1], f.tvertex[2]);
      std::swap(f.edge[0], f.edge[2]);
    }
  }
  return m;
}

Mesh Canopy() {
  std::vector<Section> sections = {
      {9.2f, 0.0f, 0.0f, 0.0f, 0.78f},   {8.4f, 0.34f, 0.30f, 0.0f, 0.80f},
      {7.0f, 0.60f, 0.62f, 0.0f, 0.86f}, {5.4f, 0.66f, 0.72f, 0.0f, 0.90f},
      {3.8f, 0.55f, 0.58f, 0.0f, 0.92f}, {2.6f, 0.30f, 0.30f, 0.0f, 0.92f},
      {1.8f, 0.0f, 0.0f, 0.0f, 0.92f},
  };
  LoftOptions options;
  options.segments = 12;
  options.angleFrom = -0.28f;  // a little more than the upper half, sunk into the fuselage
  options.angleTo = 0.28f;
  return Loft(sections, options, [](float, int, Vec3 p) { return CanopyUv(p); });
}

// Negates x when side is -1, so the left parts are exact reflections of the right ones.
Vec3 Mirror(Vec3 p, float side) { return {p.x * side, p.y, p.z}; }

Mesh Wings() {
  Mesh m;
  for (float side : {1.0f, -1.0f}) {
    Surface wing{Mirror({1.2f, 0.0f, 3.0f}, side), Mirror({1.2f, 0.0f, -7.2f}, side),
                 Mirror({8.0f, -0.15f, -4.6f}, side), Mirror({8.0f, -0.15f, -7.6f}, side),
                 {0, 1, 0}, 0.55f, 0.16f, 5, 7};
    m.Append(LiftingSurface(wing, PlanformUv));
    Surface tail{Mirror({1.0f, 0.05f, -7.9f}, side), Mirror({1.0f, 0.05f, -11.0f}, side),
                 Mirror({4.4f, -0.1f, -10.3f}, side), Mirror({4.4f, -0.1f, -11.7f}, side),
                 {0, 1, 0}, 0.25f, 0.10f, 3, 5};
    m.Append(LiftingSurface(tail, PlanformUv));
  }
  return m;
}

Mesh Fins() {
  Mesh m;
  const float cant = 0.33f;  // outward lean, radians
  for (float side : {1.0f, -1.0f}) {
    // On either side the span leans outward from vertical by cant, and outward is at right angles
    // to it: their dot product is sin times cos minus cos times sin, which is 0.
    Vec3 span{side * std::sin(cant), std::cos(cant), 0};
    Vec3 outward{side * std::cos(cant), -std::sin(cant), 0};
    Vec3 rootLead{side * 0.85f, 0.45f, -4.6f}, rootTrail{side * 0.85f, 0.45f, -10.4f};
    // The tip is the root moved 3.6 along the span, with its leading corner pushed 4.2 back and
    // its trailing corner 1.1 back, which sweeps the fin.
    Surface fin{rootLead, rootTrail, rootLead + span * 3.6f + Vec3{0, 0, -4.2f},
                rootTrail + span * 3.6f + Vec3{0, 0, -1.1f}, outward, 0.30f, 0.10f, 4, 6};
    m.Append(LiftingSurface(fin, FinUv));
  }
  return m;
}

Mesh Intakes() {
  // Two air intakes on the flanks under the wing roots: short boxy lofts with dark mouths.
  Mesh m;
  for (float side : {1.0f, -1.0f}) {
    std::vector<Section> sections = {
        {4.2f, 0.42f, 0.34f, 0.34f, -0.25f, 4.0f},
        {4.0f, 0.48f, 0.40f, 0.40f, -0.25f, 4.0f},
        {0.0f, 0.48f, 0.40f, 0.40f, -0.28f, 4.0f},
        {-3.0f, 0.25f, 0.25f, 0.25f, -0.25f, 3.0f},
    };
    LoftOptions options;
    options.segments = 12;
    options.angleFrom = 0.5f;
    options.angleTo = 1.5f;
    // The intakes reuse the fuselage's texture map, so they take the fuselage paint at the same z.
    Mesh body = Loft(sections, options, [&](float turn, int s, Vec3) { return FuselageUv(turn, sections[s].z); });
    // The loft is built around x = 0, then moved out to each flank.
    for (Vec3& p : body.vertices) p.x = p.x + side * 1.42f;
    m.Append(body);
    // The mouth: a dark plate just inside the front rim.
    int a = m.AddVertex({side * 1.42f - 0.40f, 0.08f, 4.1f}), b = m.AddVertex({side * 1.42f + 0.40f, 0.08f, 4.1f});
    int c = m.AddVertex({side * 1.42f + 0.40f, -0.58f, 4.1f}), d = m.AddVertex({side * 1.42f - 0.40f, -0.58f, 4.1f});
    int t = m.AddTVertex(NozzleUv({kNozzleRadius * 0.95f, kNozzleCentreY + kNozzleRadius * 0.95f, 0}));
    // All four corners share one texture vertex, so the whole plate takes the single colour
    // painted at that point.
    int v[4] = {a, b, c, d}, tv[4] = {t, t, t, t};
    m.AddQuad(v, tv, {0, 0, 1});
  }
  return m;
}

// ---- paint ----

const Color kTop{0.60f, 0.67f, 0.76f}, kTopDark{0.45f, 0.52f, 0.62f}, kBelly{0.88f, 0.90f, 0.92f};
const Color kAccent{1.0f, 0.50f, 0.12f}, kWhite{0.95f, 0.95f, 0.93f}, kDark{0.20f, 0.21f, 0.24f};

// Two-tone camouflage on the upper surfaces, from a position on the craft.
Color Camouflage(float a, float b) {
  // The narrow smoothstep from 0.05 to 0.12 turns the smooth noise into patches of the two tones
  // with short blends between them.
  float n = Fractal(a * 0.28f, b * 0.28f, 17, 3);
  return Mix(kTop, kTopDark, Smoothstep(0.05f, 0.12f, n));
}

Color Grime(Color c, float a, float b) { return Scaled(c, 0.94f + 0.06f * Fractal(a * 2.0f, b * 2.0f, 29, 3)); }

// A roundel: accent ring, white ring, dark centre.
Color Roundel(Color base, float dx, float dy, float radius, float px) {
  float d = std::sqrt(dx * dx + dy * dy);
  // The discs go on largest first, so each smaller one covers the middle of the one before; radius
  // 0.55 gives discs of 0.55, 0.396 and 0.198.
  base = Over(base, kAccent, Disc(d, radius, px));
  base = Over(base, kWhite, Disc(d, radius * 0.72f, px));
  return Over(base, kDark, Disc(d, radius * 0.36f, px));
}

Color PaintFuselage(float turn, float z, float px) {
  float around = turn - 1.0f;         // 0 on the spine, +-0.5 under the belly
  float arc = std::fabs(around) * 9.0f;  // roughly body units from the spine
  // The belly colour takes over between 2.0 and 2.45 units from the spine; turn 1.25 gives arc
  // 2.25, inside that blend and on the roundel's centre line.
  Color c = Mix(Camouflage(around * 9.0f, z), kBelly, Smoothstep(2.0f, 2.45f, arc));
  if (z > 10.6f) c = Color{0.40f, 0.41f, 0.44f};  // radome
  // The factor that is 0 forward of z = 10.6 keeps the anti-glare panel, like the seams below, off
  // the radome.
  c = Over(c, kDark, Box(arc, z - 9.7f, 1.1f, 0.9f, px) * (z < 10.6f ? 1.0f : 0.0f));  // anti-glare
  c = Over(c, kAccent, Band(z - 10.35f, 0.18f, px));                                  // nose band
  c = Over(c, kAccent, Band(arc - 0.42f, 0.09f, px) * Smoothstep(-8.5f, -8.0f, z) *
                           (1 - Smoothstep(1.5f, 2.0f, z)));  // spine stripes
  if (z < -10.1f) c = Mix(Color{0.32f, 0.31f, 0.30f}, Color{0.42f, 0.33f, 0.26f}, Smoothstep(-10.2f, -11.2f, z));
  c = Roundel(c, arc - 2.25f, z + 5.0f, 0.55f, px);
  // Panel lines: frames across the body and seams along it.
  float line = 0;
  for (float frame : {11.4f, 9.7f, 7.6f, 4.3f, 1.2f, -2.2f, -5.6f, -8.4f, -10.1f}) {
    line = std::max(line, Band(z - frame, 0.018f, px));
  }
  for (float seam : {1.45f, 2.95f}) line = std::max(line, Band(arc - seam, 0.018f, px) * (z < 10.6f ? 1.0f : 0.0f));
  line = std::max(line, Band(BoxDistance(arc - 1.1f, z + 1.0f, 0.3f, 0.6f), 0.018f, px));  // access hatch
  // Where a line mask is full, the colour keeps 55 percent of its brightness.
  c = Scaled(c, 1.0f - 0.45f * line);
  return Grime(c, around * 9.0f, z);
}

Color PaintPlanform(float x, float z, float px) {
  // Working on the absolute x paints both wings and both tailplanes alike.
  float ax = std::fabs(x);
  Color c = Camouflage(x, z);
  c = Over(c, kAccent, Smoothstep(6.85f - px, 6.85f + px, ax) * (1 - Band(ax - 6.75f, 0.05f, px)));
  c = Over(c, kWhite, Band(ax - 6.72f, 0.06f, px));
  c = Roundel(c, ax - 4.8f, z + 4.6f, 0.7f, px);
  float line = 0;
  for (float rib : {2.6f, 4.0f, 5.6f}) line = std::max(line, Band(ax - rib, 0.02f, px));
  // Flap and aileron hinge lines follow the trailing edge a little ahead of it.
  float trailing = -7.2f - 0.4f * (ax - 1.2f) / 6.8f;
  line = std::max(line, Band(z - (trailing + 1.1f), 0.02f, px) * (ax < 7.9f ? 1.0f : 0.0f));
  line = std::max(line, Band(ax - 4.4f, 0.02f, px) * Smoothstep(trailing + 1.3f, trailing + 1.0f, z));
  c = Scaled(c, 1.0f - 0.45f * line);
  return Grime(c, x, z);
}

Color PaintFin(float z, float y, float px) {
  Color c = Camouflage(z, y + 3.0f);
  c = Over(c, kAccent, Smoothstep(3.35f - px, 3.35f + px, y));
  c = Over(c, kWhite, Band(y - 3.25f, 0.05f, px));
  // A chevron on each fin.
  float cz = z + 8.0f, cy = y - 1.9f;
  // A V centred at z = -8 and y = 1.9: the band follows cy = 0.6 times the absolute cz minus 0.2,
  // and is cut off where that absolute value reaches 0.8.
  float chevron = Band(cy - 0.6f * std::fabs(cz) + 0.2f, 0.12f, px) * (std::fabs(cz) < 0.8f ? 1.0f : 0.0f);
  c = Over(c, kAccent, chevron);
  float line = std::max(Band(z + 9.4f + 0.25f * y, 0.02f, px), Band(y - 1.0f, 0.02f, px));  // rudder
  c = Scaled(c, 1.0f - 0.45f * line);
  return Grime(c, z, y);
}

Color PaintCanopy(float x, float z, float px) {
  Color glass = Mix(Color{0.10f, 0.16f, 0.24f}, Color{0.25f, 0.36f, 0.48f}, Smoothstep(3.0f, 8.5f, z));
  float streak = Band(x + 0.25f + 0.05f * (z - 6.0f), 0.06f, px);
  glass = Over(glass, Color{0.85f, 0.92f, 1.0f}, streak * 0.6f);
  // Two frame bars cross the canopy at z = 7.9 and z = 4.6.
  float frame = std::max(Band(z - 7.9f, 0.05f, px), Band(z - 4.6f, 0.05f, px));
  return Over(glass, Color{0.22f, 0.23f, 0.25f}, frame);
}

Color PaintNozzle(float x, float y, float px) {
  float r = std::sqrt(x * x + y * y) / kNozzleRadius;
  Color metal{0.28f, 0.27f, 0.27f};
  // sin of ten times the angle passes zero twenty times around the circle, giving twenty petal
  // lines, drawn only outside about 0.6 of the radius and softened by the wider px * 6.
  float petals = Band(std::sin(std::atan2(y, x) * 10.0f), 0.12f, px * 6) * Smoothstep(0.55f, 0.65f, r);
  metal = Scaled(metal, 1.0f - 0.4f * petals);
  Color glow = Mix(Color{1.0f, 0.95f, 0.7f}, Color{1.0f, 0.45f, 0.1f}, Smoothstep(0.1f, 0.45f, r));
  return Mix(glow, metal, Smoothstep(0.45f, 0.62f, r));
}

}  // namespace

Mesh BuildCraft() {
  Mesh m = Fuselage();
  m.Append(Nozzle());
  m.Append(Canopy());
  m.Append(Wings());
  m.Append(Fins());
  m.Append(Intakes());
  return m;
}

Image PaintCraft(int size) {
  Image img(size, size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Sampling at texel centres: with size 4, x = 0 gives u = 0.125.
      float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
      Color c;
      if (u < 0.5f) {
        float len = kNoseZ - kTailZ;
        // turn = 0.5 + 2u undoes u = 0.5 * (turn - 0.5), and v spans the whole nose-to-tail
        // length, so one texel is len / size units, about 0.024 for size 1024.
        c = PaintFuselage(0.5f + 2 * u, kNoseZ - v * len, len / size);
      } else if (v < 0.5f) {
        float px = 2 * kPlanDepth / size;
        // Inverts PlanformUv: u from 0.5 to 1 returns x from -8.5 to 8.5, and v from 0 to 0.5
        // returns z from 4.5 to -12.5.
        c = PaintPlanform((u - 0.5f) * 4 * kPlanHalfSpan - kPlanHalfSpan, kPlanFrontZ - v * 2 * kPlanDepth, px);
      } else if (v < 0.75f && u < 0.75f) {
        c = PaintFin(kFinFrontZ - (u - 0.5f) * 4 * kFinDepth, kFinTopY - (v - 0.5f) * 4 * kFinTopY,
                     4 * kFinDepth / size);
      } else if (v < 0.75f) {
        c = PaintCanopy((u - 0.75f) * 8 * kCanopyHalfWidth - kCanopyHalfWidth,
                        kCanopyFrontZ - (v - 0.5f) * 4 * kCanopyDepth, 4 * kCanopyDepth / size);
      } else {
        c = PaintNozzle((u - 0.75f) * 8 * kNozzleRadius, (0.875f - v) * 8 * kNozzleRadius, 8 * kNozzleRadius / size);
      }
      img.At(x, y) = c;
    }
  }
  return img;
}

}  // namespace assetgen
