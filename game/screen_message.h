#pragma once

#include "game/vec3.h"

// A line of text on a person's screen; it shows while life is above 0 and fades with it.
// Each person has one (players[p].message): the countdown goes to everyone, "Press fire
// to spawn" only to the person whose craft is down.
struct ScreenMessage {
    Vec3 position;  // eye coordinates
    float life = 0.0f;
    char text[128] = {};
};

// Sets the message; the formatted text is cut to fit its 128 characters.
void ShowMessage(ScreenMessage& message, float life, Vec3 position, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
