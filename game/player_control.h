#pragma once

#include <cstdint>

// Stroke codes of a mouse gesture.
enum Stroke : std::int32_t { NoStroke = 0, StrokeRight = 1, StrokeLeft = 2, StrokeUp = 3, StrokeDown = 4 };

// The strokes drawn while the gesture binding is held.
struct GestureRecorder {
    std::int32_t strokes[4] = {};
    std::int32_t strokeCount = 0;  // 0..3
    std::int32_t lastStroke = 0;

    // Records the stroke of one poll's mouse motion; repeats of the last one are merged.
    void Record(int dx, int dy);
    // Whether the recorded strokes equal the start of the pattern.
    bool Matches(const std::int32_t pattern[4]) const;
    void Clear();
};

extern GestureRecorder gestures;
extern bool primaryDown;    // last-seen Fire binding
extern bool secondaryDown;  // last-seen AltFire binding

// One tick of the player's input on the player's craft.
void PlayerControl();
