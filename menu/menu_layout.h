#pragma once

#include "menu/menu.h"

// Where a menu's labels go and how large they are drawn. A label starts at its item's
// lower-left corner and has to end before the next item to its right on the same row, or
// before the picture's right edge; one that would run further is drawn smaller until it
// fits. Most labels fit at the full size of their picture.

// The picture's edges in menu coordinates: 0 to 768 upwards and, at 4:3, -128 to 896
// across.
inline constexpr float MenuLeftEdge = -128.0f;
inline constexpr float MenuRightEdge = 896.0f;
inline constexpr float MenuBottomEdge = 0.0f;
inline constexpr float MenuTopEdge = 768.0f;

struct LabelPlace {
    int fontHeight = 0;                                  // pixels
    float left = 0, right = 0, bottom = 0, top = 0;      // what its glyphs and outline cover
};

// The place of the item's label as it reads now, in a picture `pictureHeight` pixels high.
LabelPlace PlaceLabel(Menu& menu, const MenuItem& item, int pictureHeight);
