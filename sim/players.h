#pragma once

#include <cstdint>

#include "sim/chase_camera.h"
#include "sim/player_control.h"
#include "sim/screen_message.h"

// What the tick keeps of each person from tick to tick: person p flies craft p. What a
// machine shows (whose view, the menu, the local pointer) is that machine's own business,
// outside the simulation.

struct SimState;

constexpr int MaxPlayers = 8;

struct PlayerState {
    std::int32_t cursorX = 0;  // the person's pointer as the latest record gave it
    std::int32_t cursorY = 0;
    bool primaryDown = false;    // last-seen Fire, for release detection
    bool secondaryDown = false;  // last-seen AltFire
    GestureRecorder gestures;
    bool fireHeld = false;           // last-seen Fire in every state
    bool nextRoundFireDown = false;  // Fire pressed on the standings with the menu closed
    Camera camera;                   // the person's view; their shots aim through it
    ScreenMessage message;           // the line of text on the person's screen
};

// What a round start clears of a person: the view, the message, the gesture recorder and
// the triggers' last-seen state.
void ClearForRound(PlayerState& person);

// True when person `craft` flies that craft now: not a craft beyond the people's, nor one
// whose person left and a Skirmish pilot flies.
bool FlownByPerson(const SimState& s, int craft);
