/*
 * Builds the elevation grid once and writes it as a grey TGA. From it paints the ground texture,
 * then the detail texture and the six sky faces as DXT1 with fast fitting. Last it writes the
 * level file naming those numbers and files.
 */
#include "tools/assetgen/level.h"

#include <cstdio>
#include <fstream>

#include "tools/assetgen/dds_writer.h"
#include "tools/assetgen/level_layout.h"
#include "tools/assetgen/sky.h"
#include "tools/assetgen/terrain_art.h"
#include "tools/assetgen/tga_writer.h"

namespace assetgen {

bool WriteLevel(const std::string& dir) {
  using namespace level;
  std::vector<uint8_t> elevation = BuildElevation();
  bool ok = WriteGreyTga(dir + "/elevation.tga", kAreaSize, kAreaSize, elevation);
  // The write comes before "&& ok" so one failure does not short-circuit and skip the remaining
  // files.
  ok = WriteDds(dir + "/ground.dds", PaintGround(elevation, 1024), Dxt::Dxt1, Fit::Fast) && ok;
  ok = WriteDds(dir + "/detail.dds", PaintDetail(256), Dxt::Dxt1, Fit::Fast) && ok;
  // This one table both drives the sky writes and supplies the key=file lines of the level file,
  // so the two stay in step.
  const struct {
    const char* key;
    const char* file;
    SkyFace face;
  } faces[] = {{"sktop", "sky_top.dds", SkyFace::Top},       {"skbottom", "sky_bottom.dds", SkyFace::Bottom},
               {"skleft", "sky_left.dds", SkyFace::Left},    {"skright", "sky_right.dds", SkyFace::Right},
               {"skfront", "sky_front.dds", SkyFace::Front}, {"skback", "sky_back.dds", SkyFace::Back}};
  for (const auto& f : faces) ok = WriteDds(dir + "/" + f.file, PaintSkyFace(f.face, 512), Dxt::Dxt1, Fit::Fast) && ok;

  std::ofstream lvl(dir + "/level1.lvl");
  char numbers[256];
  std::snprintf(numbers, sizeof numbers,
                "radius=%.1f\nmaxheight=%.1f\nminheight=%.1f\nscale=%.1f\nhscale=%.2f\nareasize=%d\nsteps=%d\n",
                kRadius, kMaxHeight, kMinHeight, kScale, kHeightScale, kAreaSize, kSteps);
  lvl << numbers << "elevation=elevation.tga\ntexture=ground.dds\ndetail=detail.dds\n";
  for (const auto& f : faces) lvl << f.key << '=' << f.file << '\n';
  // The level file's own stream state counts too, so a failed open or write makes the result
  // false.
  return ok && bool(lvl);
}

}  // namespace assetgen
