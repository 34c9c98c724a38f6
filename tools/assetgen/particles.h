// The three particle sprites: soft round shapes, white, shaped by their alpha (the game
// tints and fades them and adds them onto the picture).
#pragma once

#include "tools/assetgen/image.h"

namespace assetgen {

Image PaintFireSprite();   // a billowing puff for bursts
Image PaintSparkSprite();  // a round glow with a bright ring
Image PaintGlowSprite();   // a smooth round glow for trails

}  // namespace assetgen
