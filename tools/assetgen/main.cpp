// Writes the game's default art into the folder given as the only argument, laid out as
// the game expects to find it in its working directory.
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>

#include "tools/assetgen/ase_writer.h"
#include "tools/assetgen/craft.h"
#include "tools/assetgen/dds_writer.h"
#include "tools/assetgen/hud.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/level.h"
#include "tools/assetgen/particles.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/weapons.h"

namespace fs = std::filesystem;
using namespace assetgen;

namespace {

// Writes files and remembers whether all of them were written.
struct Writer {
  bool ok = true;
  void Check(bool written, const fs::path& path) {
    if (!written) std::fprintf(stderr, "assetgen: could not write %s\n", path.c_str());
    ok = ok && written;
  }
  void Ase(const fs::path& path, const char* name, const char* bitmap, const Mesh& mesh) {
    Check(WriteAse(path, name, bitmap, mesh), path);
  }
  void Dds(const fs::path& path, const Image& image, Dxt format) { Check(WriteDds(path, image, format), path); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  fs::path root = fs::path(argv[1]) / "ResourceART";
  std::error_code error;
  for (const char* dir : {"Weapons", "HUD", "particles", "Levels", "Sounds"}) fs::create_directories(root / dir, error);

  // Independent parts, made side by side: the music (its encoding is the slowest step),
  // the models and HUD, and the rest.
  auto music = std::async(std::launch::async, [&] { return WriteMusic((root / "Sounds").string()); });
  auto models = std::async(std::launch::async, [&] {
    Writer w;
    w.Ase(root / "craft.ase", "craft", "craft.dds", BuildCraft());
    w.Dds(root / "craft.dds", PaintCraft(1024), Dxt::Dxt1);
    w.Ase(root / "Weapons" / "bomb.ase", "bomb", "bomb.dds", BuildBomb());
    w.Dds(root / "Weapons" / "bomb.dds", PaintBomb(256), Dxt::Dxt1);
    w.Ase(root / "Weapons" / "missile.ase", "missile", "missile.dds", BuildMissile());
    w.Dds(root / "Weapons" / "missile.dds", PaintMissile(256), Dxt::Dxt1);

    fs::path hud = root / "HUD";
    w.Dds(hud / "health_icon.dds", PaintHealthIcon(), Dxt::Dxt5);
    w.Dds(hud / "energy_icon.dds", PaintEnergyIcon(), Dxt::Dxt5);
    w.Dds(hud / "weaponund_icon.dds", PaintWeaponUnderlay(), Dxt::Dxt5);
    w.Dds(hud / "crosshair0.dds", PaintCrosshair(), Dxt::Dxt5);
    w.Dds(hud / "radar.dds", PaintRadar(), Dxt::Dxt5);
    w.Dds(hud / "playerstat.dds", PaintPlayerStatus(), Dxt::Dxt5);
    w.Dds(hud / "pointer.dds", PaintMenuPointer(), Dxt::Dxt5);
    return w.ok;
  });
  Writer w;
  w.Dds(root / "particles" / "p1.dds", PaintFireSprite(), Dxt::Dxt5);
  w.Dds(root / "particles" / "p2.dds", PaintSparkSprite(), Dxt::Dxt5);
  w.Dds(root / "particles" / "p3.dds", PaintGlowSprite(), Dxt::Dxt5);
  w.Check(WriteLevel((root / "Levels").string()), root / "Levels");
  w.Check(WriteSoundEffects((root / "Sounds").string()), root / "Sounds");
  w.Check(music.get(), root / "Sounds");
  // The program's icon, for the Windows build's resources and the Linux desktop's menu.
  const fs::path icon = fs::path(argv[1]) / "Corvelane.ico";
  w.Check(WriteIcon(icon.string()), icon);
  const fs::path png = fs::path(argv[1]) / "corvelane.png";
  w.Check(WriteIconPng(png.string(), 256), png);
  bool ok = models.get() && w.ok;
  return ok ? 0 : 1;
}
