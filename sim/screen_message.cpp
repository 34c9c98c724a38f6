#include "sim/screen_message.h"

namespace {
// Ticks of life a message starts with; it shows while above 0 and fades with it.
constexpr float FullLife = 200.0f;
}  // namespace

void ShowMessage(ScreenMessage& message, MessageKind kind, std::int32_t number) {
    message = ScreenMessage{kind, number, FullLife};
}

void FadeMessage(ScreenMessage& message) { message.life -= 1.0f; }
