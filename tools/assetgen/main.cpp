// Writes the game's default art into the folder given as the only argument, laid out as
// the game expects to find it in its working directory.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/assetgen/ase_writer.h"
#include "tools/assetgen/craft.h"
#include "tools/assetgen/dds_writer.h"
#include "tools/assetgen/hud.h"
#include "tools/assetgen/level.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/weapons.h"

namespace fs = std::filesystem;
using namespace assetgen;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  fs::path root = fs::path(argv[1]) / "ResourceART";
  std::error_code error;
  for (const char* dir : {"Weapons", "HUD", "particles", "Levels"}) fs::create_directories(root / dir, error);

  bool ok = true;
  auto check = [&](bool written, const fs::path& path) {
    if (!written) std::fprintf(stderr, "assetgen: could not write %s\n", path.c_str());
    ok = ok && written;
  };
  auto ase = [&](const fs::path& path, const char* name, const char* bitmap, const Mesh& mesh) {
    check(WriteAse(path, name, bitmap, mesh), path);
  };
  auto dds = [&](const fs::path& path, const Image& image, Dxt format) { check(WriteDds(path, image, format), path); };

  ase(root / "craft.ase", "craft", "craft.dds", BuildCraft());
  dds(root / "craft.dds", PaintCraft(1024), Dxt::Dxt1);
  ase(root / "Weapons" / "bomb.ase", "bomb", "bomb.dds", BuildBomb());
  dds(root / "Weapons" / "bomb.dds", PaintBomb(256), Dxt::Dxt1);
  ase(root / "Weapons" / "missile.ase", "missile", "missile.dds", BuildMissile());
  dds(root / "Weapons" / "missile.dds", PaintMissile(256), Dxt::Dxt1);

  fs::path hud = root / "HUD";
  dds(hud / "health_icon.dds", PaintHealthIcon(), Dxt::Dxt5);
  dds(hud / "energy_icon.dds", PaintEnergyIcon(), Dxt::Dxt5);
  dds(hud / "weaponund_icon.dds", PaintWeaponUnderlay(), Dxt::Dxt5);
  dds(hud / "crosshair0.dds", PaintCrosshair(), Dxt::Dxt5);
  dds(hud / "radar.dds", PaintRadar(), Dxt::Dxt5);
  dds(hud / "playerstat.dds", PaintPlayerStatus(), Dxt::Dxt5);
  dds(hud / "pointer.dds", PaintMenuPointer(), Dxt::Dxt5);

  dds(root / "particles" / "p1.dds", PaintFireSprite(), Dxt::Dxt5);
  dds(root / "particles" / "p2.dds", PaintSparkSprite(), Dxt::Dxt5);
  dds(root / "particles" / "p3.dds", PaintGlowSprite(), Dxt::Dxt5);

  check(WriteLevel((root / "Levels").string()), root / "Levels");
  return ok ? 0 : 1;
}
