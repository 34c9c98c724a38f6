/*
 * Reads the replay keys as presses rather than as held states, and turns the chosen rate into a
 * count of recorded ticks per window tick. phase carries the odd half tick from one window tick to
 * the next.
 */
#include "shell/replay_controls.h"

#include <iterator>

#include "view/replay_tag.h"

namespace {
// Bit k of now, pressed and wasDown stands for Keys[k], so the six keys fit in a byte.
constexpr KeyCode Keys[] = {PauseKey, HalfSpeedKey, NormalSpeedKey, DoubleSpeedKey, FourfoldSpeedKey, NextRoundKey};
}  // namespace

void ReplayControls::Read(const std::function<bool(KeyCode)>& down) {
    std::uint8_t now = 0;
    for (std::size_t k = 0; k < std::size(Keys); ++k)
        if (down(Keys[k])) now |= std::uint8_t(1u << k);
    // Only keys that went down since the last read count, so holding P toggles pause once.
    const std::uint8_t pressed = now & ~wasDown;
    wasDown = now;
    for (std::size_t k = 0; k < std::size(Keys); ++k) {
        if (!(pressed & (1u << k))) continue;
        switch (Keys[k]) {
            case PauseKey: paused = !paused; break;
            case HalfSpeedKey: rate = 1; break;
            case NormalSpeedKey: rate = 2; break;
            case DoubleSpeedKey: rate = 4; break;
            case FourfoldSpeedKey: rate = 8; break;
            case NextRoundKey: skipping = true; break;
            default: break;
        }
    }
}

int ReplayControls::TicksNow() {
    if (paused) return 0;
    // At half speed (rate 1) the calls give 0 and then 1, as phase goes from 0 to 1 and back to 0.
    // Rates 2, 4 and 8 give 1, 2 and 4 each time. A pause leaves phase as it was.
    const int due = (phase + rate) / 2;
    phase = (phase + rate) % 2;
    return due;
}

const char* ReplayControls::State() const {
    if (paused) return "paused";
    switch (rate) {
        case 1: return "half speed";
        case 4: return "double speed";
        case 8: return "fourfold speed";
        default: return "";
    }
}

std::string ReplayTagText(std::uint32_t ticks, std::uint32_t length) {
    std::string text = "Replay " + PlayTime(ticks);
    // A length of 0 leaves out the " / length" part.
    if (length) text += " / " + PlayTime(length);
    return text;
}
