#pragma once

// A line about the network game over the picture, such as "Waiting for Ann" or "Out of sync
// at tick 4210": centred on a dark band a little above the middle of the view, over the
// world, the display and the standings. Draws nothing for an empty text, nor for one shown
// as a notice at the top of the picture now (ShowNotice), which is not said twice.
void DrawNetworkStatus(const char* text);

// The band's bottom and top on the plane z = -1 (y from -1 to 1), whatever the text.
inline constexpr float NetworkStatusBottom = 0.25f;
inline constexpr float NetworkStatusTop = 0.41f;
