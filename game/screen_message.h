#pragma once

#include "game/vec3.h"

// The one line of text on the screen; it shows while life is above 0 and fades with it.
struct ScreenMessage {
    Vec3 position;  // eye coordinates
    float life = 0.0f;
    char text[128] = {};
};

extern ScreenMessage message;

// Sets the message; the formatted text is cut to fit its 128 characters.
void ShowMessage(float life, Vec3 position, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
