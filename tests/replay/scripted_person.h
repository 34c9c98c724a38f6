#pragma once

// Input shaped like a person's, tick by tick at 100 ticks a second: the hand rests, drifts
// or swings the mouse to a new aim, with a little tremor while it moves, and the cursor
// follows within +-384; the fire button is held for tenths of seconds, the other buttons
// now and then, a gesture is drawn every several seconds and the menu opened for a moment.
// The same seed gives the same input on every machine.

#include "sim/player_input.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace testreplay {

class ScriptedPerson {
public:
    explicit ScriptedPerson(unsigned seed, std::uint8_t rules = 0) : rng_(seed) { input_.rules = rules; }

    PlayerInput Next() {
        if (--aimFor_ <= 0) NewAim();
        // The mouse closes a tenth of the way to the aim each tick; the hand shakes a little
        // while it moves and rests once there.
        const double ex = aimX_ - mouseX_, ey = aimY_ - mouseY_;
        const bool moving = std::abs(ex) + std::abs(ey) > 1.0;
        const double vx = moving ? 0.1 * ex + Tremor() : 0.0, vy = moving ? 0.1 * ey + Tremor() : 0.0;
        const int dx = int(std::lround(mouseX_ + vx) - std::lround(mouseX_));
        const int dy = int(std::lround(mouseY_ + vy) - std::lround(mouseY_));
        mouseX_ += vx;
        mouseY_ += vy;
        input_.cursorX = std::int16_t(std::clamp(input_.cursorX + dx, -384, 384));
        input_.cursorY = std::int16_t(std::clamp(input_.cursorY + dy, -384, 384));

        std::uint8_t buttons = 0;
        if (Hold(fire_, 30, 250, 10, 50)) buttons |= InputFire;
        if (Hold(altFire_, 300, 1500, 5, 15)) buttons |= InputAltFire;
        if (Hold(boost_, 400, 1200, 50, 200)) buttons |= InputBoost;
        if (Hold(turn_, 500, 2000, 20, 80)) buttons |= (turnLeft_ ? InputHardLeft : InputHardRight);
        const bool gesture = Hold(gesture_, 600, 1500, 30, 70);
        if (gesture) buttons |= InputGesture;
        if (Hold(menu_, 3000, 9000, 100, 300)) buttons = InputMenuOpen;
        input_.buttons = buttons;
        // The stroke of this tick's motion, while the gesture button is held.
        input_.stroke = !gesture || (dx == 0 && dy == 0) ? 0
                        : std::abs(dy) < std::abs(dx)    ? (dx < 0 ? 2 : 1)
                                                          : (dy < 0 ? 3 : 4);
        return input_;
    }

private:
    struct Timer {
        int wait = 0, held = 0;
    };

    int Uniform(int lo, int hi) { return lo + int(rng_() % std::uint32_t(hi - lo + 1)); }
    double Tremor() { return 0.1 * Uniform(-5, 5); }

    // A button pressed after lo..hi ticks of rest and held for lo..hi ticks.
    bool Hold(Timer& t, int restLo, int restHi, int holdLo, int holdHi) {
        if (t.held > 0) return --t.held > 0;
        if (--t.wait > 0) return false;
        t.wait = Uniform(restLo, restHi);
        t.held = Uniform(holdLo, holdHi);
        turnLeft_ = Uniform(0, 1);
        return true;
    }

    void NewAim() {
        aimFor_ = Uniform(30, 150);
        const int kind = Uniform(0, 9);
        if (kind < 3) return;  // rest where it is
        const double reach = kind < 7 ? 30.0 : 384.0;  // drift nearby, or swing anywhere
        aimX_ = std::clamp(mouseX_ + Uniform(-int(reach), int(reach)), -384.0, 384.0);
        aimY_ = std::clamp(mouseY_ + Uniform(-int(reach), int(reach)), -384.0, 384.0);
    }

    std::mt19937 rng_;
    PlayerInput input_;
    double mouseX_ = 0, mouseY_ = 0, aimX_ = 0, aimY_ = 0;
    int aimFor_ = 0;
    bool turnLeft_ = false;
    Timer fire_, altFire_, boost_, turn_, gesture_, menu_;
};

}  // namespace testreplay
