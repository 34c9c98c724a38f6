#pragma once

#include <cstdint>

// What a person's screen says: which line, and its number. It shows while life is above 0
// and fades with it; the display words and places it. Each person has one: the countdown
// goes to everyone, the spawn prompt only to the person whose craft is down.
enum MessageKind : std::int32_t {
    NoMessage = 0,
    CountdownMessage = 1,  // number: the seconds left
    SpawnMessage = 2,      // "Press fire to spawn"
};

struct ScreenMessage {
    MessageKind kind = NoMessage;
    std::int32_t number = 0;
    float life = 0.0f;
};

// Puts the line on the screen at full strength.
void ShowMessage(ScreenMessage& message, MessageKind kind, std::int32_t number = 0);
// One tick of fading.
void FadeMessage(ScreenMessage& message);
