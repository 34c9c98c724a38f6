#pragma once

#include <cstdint>

struct PlayerInput;
struct SimState;

// Stroke codes of a mouse gesture.
enum Stroke : std::int32_t { NoStroke = 0, StrokeRight = 1, StrokeLeft = 2, StrokeUp = 3, StrokeDown = 4 };

// The stroke one poll's mouse motion draws: sideways when it moves more sideways than up
// or down, else up (away from the user), down, or none when it stands still.
Stroke StrokeOf(int dx, int dy);

// The strokes drawn while the gesture binding is held.
struct GestureRecorder {
    std::int32_t strokes[4] = {};
    std::int32_t strokeCount = 0;  // 0..3
    std::int32_t lastStroke = 0;

    // Records one stroke; none, and repeats of the last one, are passed over.
    void Record(std::int32_t stroke);
    // Whether the recorded strokes equal the start of the pattern.
    bool Matches(const std::int32_t pattern[4]) const;
    void Clear();
};

// One tick of a person's input on the person's craft (person p flies craft p).
void PlayerControl(SimState& s, int person, const PlayerInput& input);
