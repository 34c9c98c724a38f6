/*
 * Sets a screen message's place, life and text, formatting like printf and truncating to the 127
 * characters that fit.
 */
#include "game/screen_message.h"

#include <cstdarg>
#include <cstdio>

void ShowMessage(ScreenMessage& message, float life, Vec3 position, const char* format, ...) {
    message.position = position;
    message.life = life;
    va_list args;
    va_start(args, format);
    std::vsnprintf(message.text, sizeof message.text, format, args);
    va_end(args);
}
