#include "menu/menu_layout.h"

#include <algorithm>
#include <cmath>

#include "view/game_font.h"

namespace {
// Kept free between a label and the next item on its row, in menu units.
constexpr float ColumnGap = 10.0f;

bool SameRow(const MenuItem& a, const MenuItem& b) {
    return a.y <= b.y + b.height && b.y <= a.y + a.height;
}

// Where the item's label has to end: the next item to its right on its row, or the
// picture's right edge.
float RightLimit(Menu& menu, const MenuItem& item) {
    float limit = MenuRightEdge;
    for (int i = 0; i < menu.items.count; ++i) {
        const MenuItem* other = static_cast<const MenuItem*>(menu.items.Get(i));
        if (other != &item && other->x > item.x && SameRow(*other, item))
            limit = std::min(limit, static_cast<float>(other->x) - ColumnGap);
    }
    return limit;
}
}  // namespace

LabelPlace PlaceLabel(Menu& menu, const MenuItem& item, int pictureHeight) {
    LabelPlace place;
    const int height = std::max(1, pictureHeight);
    // One menu unit is height / 768 pixels.
    const float unitsPerPixel = float(BasePictureHeight) / height;
    const int room = static_cast<int>(std::floor((RightLimit(menu, item) - item.x) / unitsPerPixel));
    place.fontHeight = FitLabelHeight(item.label, FontHeightFor(height), room);
    const TextBox box = MeasureText(item.label, place.fontHeight);
    place.left = place.right = static_cast<float>(item.x);
    place.bottom = place.top = static_cast<float>(item.y);
    if (box.right <= box.left) return place;
    const int outline = OutlineFor(place.fontHeight);
    place.left += (box.left - outline) * unitsPerPixel;
    place.right += (box.right + outline) * unitsPerPixel;
    place.bottom += (box.bottom - outline) * unitsPerPixel;
    place.top += (box.top + outline) * unitsPerPixel;
    return place;
}
