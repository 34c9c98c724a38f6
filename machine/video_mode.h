#pragma once

#include <cstddef>

// Window size and full screen, chosen in the Video menu and kept in the settings. Every
// picture is 4:3: a drawable of another shape shows it centred between black bars, so the
// heads-up display, the menus and the aim point keep their geometry.

struct ScreenSize {
    int width;
    int height;
};

// The window sizes the Video menu steps through, smallest first.
inline constexpr ScreenSize ScreenSizes[] = {{640, 480},   {800, 600},   {1024, 768}, {1152, 864},
                                             {1280, 960},  {1600, 1200}, {1920, 1440}};
inline constexpr int ScreenSizeCount = sizeof ScreenSizes / sizeof ScreenSizes[0];

// The index of the listed size to use for a wanted size on a display: the wanted size when
// it is listed and fits the display, otherwise the listed size nearest to it that fits (the
// smallest when none fits).
int ChooseScreenSize(int width, int height, int displayWidth, int displayHeight);

// The largest 4:3 rectangle centred in a drawable.
struct Picture {
    int x, y, width, height;
};
Picture FitPicture(int drawableWidth, int drawableHeight);

// Viewport and projection for a drawable of this size, through SetProjection.
void SetPictureSize(int drawableWidth, int drawableHeight);
// Blackens the bars beside the picture, when there are any; called before each frame.
void ClearBars();

// Start-up: the game window takes its size and mode from the settings.
void ApplyVideoSettings();
// The Video menu's actions: the next larger (step 1) or smaller (step -1) listed size
// that fits the display, and full screen on or off. Each change is saved in the settings.
void StepScreenSize(int step);
void ToggleFullScreen(int);
// The Video menu's line of the current size and mode: "1024 x 768, window".
void VideoModeLabel(int, char* label, std::size_t size);
