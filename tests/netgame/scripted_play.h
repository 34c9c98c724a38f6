#pragma once

#include <cstdint>

#include "sim/player_input.h"
#include "sim/round.h"

namespace scriptedplay {

inline std::uint32_t Mix(std::uint32_t k) {
    k = (k ^ (k >> 16)) * 0x45D9F3Bu;
    return k ^ (k >> 16);
}

// A person at play: the pointer and the buttons change every fifth of a second, the
// pointer drifting a little in between; the host gives the round up 10 s into every minute
// and starts the next one by letting go of Fire a second later.
inline PlayerInput Playing(int person, std::uint32_t tick) {
    const std::uint32_t k = Mix(tick / 20 * 8 + std::uint32_t(person) + 1);
    PlayerInput in;
    in.cursorX = std::int16_t(int(k % 501) - 250 + int(tick % 20));
    in.cursorY = std::int16_t(int((k >> 9) % 301) - 150);
    in.buttons = std::uint8_t(((k >> 18) & 1 ? InputFire : 0) | ((k >> 19) % 4 == 0 ? InputAltFire : 0) |
                              ((k >> 21) & 1 ? InputBoost : 0));
    in.rules = RulesByte(RoundRules{SkirmishMode, 2});
    const std::uint32_t inMinute = tick % 6000;
    if (person == 0 && inMinute == 1000) in.commands = InputForfeit;
    if (person == 0 && inMinute >= 1050 && inMinute < 1150) in.buttons = inMinute < 1100 ? InputFire : 0;
    return in;
}

}  // namespace scriptedplay
