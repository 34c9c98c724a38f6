#include "machine/video_mode.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "program/settings.h"
#include "view/opengl_setup.h"
#include "machine/machine_state.h"

namespace {
bool barsShown = false;

bool Fits(const ScreenSize& s, int displayWidth, int displayHeight) {
    return s.width <= displayWidth && s.height <= displayHeight;
}

// The display's size; without one every listed size is taken to fit.
void DisplaySize(int& width, int& height) {
    if (!GetDisplaySize(machine.gameWindow, &width, &height)) width = height = 1 << 30;
}

int CurrentSize() {
    int dw, dh;
    DisplaySize(dw, dh);
    return ChooseScreenSize(settings.screenWidth, settings.screenHeight, dw, dh);
}

// Resizes the window to the chosen size and fits the picture to the drawable as it is now;
// a change the system makes later arrives as a size message.
void Apply(int index) {
    settings.screenWidth = ScreenSizes[index].width;
    settings.screenHeight = ScreenSizes[index].height;
    // The window size is set while in a window, so that it is kept for the return.
    if (settings.fullScreen) {
        SetWindowSize(machine.gameWindow, settings.screenWidth, settings.screenHeight);
        SetFullScreen(machine.gameWindow, true);
    } else {
        SetFullScreen(machine.gameWindow, false);
        SetWindowSize(machine.gameWindow, settings.screenWidth, settings.screenHeight);
    }
    int w, h;
    GetDrawableSize(machine.gameWindow, &w, &h);
    if (w > 0 && h > 0) SetPictureSize(w, h);
}
}  // namespace

int ChooseScreenSize(int width, int height, int displayWidth, int displayHeight) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < ScreenSizeCount; ++i) {
        const ScreenSize& s = ScreenSizes[i];
        if (!Fits(s, displayWidth, displayHeight)) continue;
        const long distance = std::labs(long(s.width) - width) + std::labs(long(s.height) - height);
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

Picture FitPicture(int drawableWidth, int drawableHeight) {
    Picture p{0, 0, drawableWidth, drawableHeight};
    if (drawableWidth <= 0 || drawableHeight <= 0) return p;
    if (long(drawableWidth) * 3 > long(drawableHeight) * 4) {
        p.width = static_cast<int>(long(drawableHeight) * 4 / 3);
        p.x = (drawableWidth - p.width) / 2;
    } else {
        p.height = static_cast<int>(long(drawableWidth) * 3 / 4);
        p.y = (drawableHeight - p.height) / 2;
    }
    return p;
}

void SetPictureSize(int drawableWidth, int drawableHeight) {
    const Picture p = FitPicture(drawableWidth, drawableHeight);
    barsShown = p.width != drawableWidth || p.height != drawableHeight;
    SetProjection(p.width, p.height, p.x, p.y);
}

void ClearBars() {
    // The frame draws only inside the viewport and clears only depth; the bars keep
    // whatever the buffer held unless they are cleared (to the clear colour, black).
    if (barsShown) glClear(GL_COLOR_BUFFER_BIT);
}

void ApplyVideoSettings() { Apply(CurrentSize()); }

void StepScreenSize(int step) {
    int dw, dh;
    DisplaySize(dw, dh);
    const int next = CurrentSize() + (step > 0 ? 1 : -1);
    if (next < 0 || next >= ScreenSizeCount || !Fits(ScreenSizes[next], dw, dh)) return;
    Apply(next);
    SaveSettings();
}

void ToggleFullScreen(int) {
    settings.fullScreen = settings.fullScreen ? 0 : 1;
    Apply(CurrentSize());
    SaveSettings();
}

void VideoModeLabel(int, char* label, std::size_t size) {
    const ScreenSize& s = ScreenSizes[CurrentSize()];
    if (!settings.fullScreen) {
        std::snprintf(label, size, "%d x %d, window", s.width, s.height);
        return;
    }
    int w, h;
    GetDrawableSize(machine.gameWindow, &w, &h);
    std::snprintf(label, size, "%d x %d, full screen", w, h);
}
