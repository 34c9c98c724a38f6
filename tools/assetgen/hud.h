// Heads-up display art with alpha: the two bar frames with their emblems, the weapon
// underlay, the crosshair, radar, player-status panel and the menu highlight.
#pragma once

#include "tools/assetgen/image.h"

namespace assetgen {

Image PaintHealthIcon();
Image PaintEnergyIcon();
Image PaintWeaponUnderlay();
Image PaintCrosshair();
Image PaintRadar();
Image PaintPlayerStatus();
Image PaintMenuPointer();

}  // namespace assetgen
