#pragma once

#include <cstdint>

#include "sim/player_input.h"
#include "sim/round.h"

// Records of people who fire, boost, steer, draw gestures, open the menu and give rounds
// up, so that a Skirmish game of a few thousand ticks goes through deaths, respawns, round
// ends and next rounds.

inline std::uint64_t ScriptMix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Person p's record for tick t: a function of the two alone, so that a re-run gets the
// same records. Buttons and the pointer change every fifth of a second; strokes every tick;
// person 0 gives the round up at tick 1000 and every 1500 ticks after it.
inline PlayerInput ScriptedRecord(int p, int t) {
    const std::uint64_t r = ScriptMix(static_cast<std::uint64_t>(t / 20) * 8 + p);
    const std::uint64_t q = ScriptMix(static_cast<std::uint64_t>(t) * 8 + p + 4);
    PlayerInput in;
    in.cursorX = static_cast<std::int16_t>(static_cast<int>(r % 769) - 384);
    in.cursorY = static_cast<std::int16_t>(static_cast<int>((r >> 10) % 769) - 384);
    if ((r >> 20) & 1) in.buttons |= InputFire;
    if (((r >> 21) & 3) == 0) in.buttons |= InputAltFire;
    if ((r >> 23) & 1) in.buttons |= InputBoost;
    if (((r >> 24) & 7) == 0) in.buttons |= InputBrake;
    if (((r >> 27) & 7) == 0) in.buttons |= InputHardLeft;
    if (((r >> 30) & 7) == 1) in.buttons |= InputHardRight;
    if (((r >> 33) & 3) == 0) in.buttons |= InputGesture;
    if (((r >> 35) & 63) == 0) in.buttons |= InputMenuOpen;
    // Mostly two strokes per gesture, now and then one of every tick.
    const std::uint64_t strokes = ((r >> 41) & 3) == 0 ? q : t % 20 < 10 ? r >> 44 : r >> 48;
    in.stroke = static_cast<std::uint8_t>(strokes % 5);
    if (p == 0 && t % 1500 == 1000) in.commands = InputForfeit;
    in.rules = RulesByte(RoundRules{SkirmishMode, 0});
    return in;
}
