#pragma once

#include <cstdint>
#include <string>

#include "sim/chase_camera.h"
#include "sim/players.h"

struct SimState;

// What this machine shows of a game: whose view, the people's names and round trips, and
// where the crosshair stands. Each machine chooses its own, so none of it is part of the
// game's state. The running activity owns it and hands it, with the game, to the frame,
// the display, the sound and the menus.
struct View {
    // The person whose view this machine shows (0 in a game played alone; in a network
    // game this machine's own person).
    std::int32_t playerIndex = 0;
    // This machine's person flies no craft in the current round (they came to a network
    // game during it, and are seated at the next): the view, the display and the sounds
    // follow the leading craft through watchCamera, a camera of this machine's own.
    bool watching = false;
    Camera watchCamera;
    // The people of a network game as this machine knows them: person p's name (empty in
    // a game played alone, and for a place nobody has), and the round trip in milliseconds
    // of the connection their records come over (-1 where there is none: this machine's
    // own person, a game played alone). Shown on the standings, the scoreboard and over
    // the craft.
    std::string personNames[MaxPlayers];
    std::int32_t personRoundTripMs[MaxPlayers] = {-1, -1, -1, -1, -1, -1, -1, -1};
    // Where the crosshair stands: this machine's pointer (false), or the pointer of the
    // person viewed as their records gave it to the simulation (true: a replay shows the
    // recorded pointer while this machine's own drives only the menu).
    bool crosshairFollowsRecords = false;

    // playerIndex held to a person's number.
    int ViewedPerson() const;
    // The craft whose view, display and radar this machine shows: the viewed person's
    // own, or the leading craft while watching.
    int ViewedCraft(const SimState& s) const;
    // The camera the frame draws the world through and the sounds are placed by.
    const Camera& ViewCamera(const SimState& s) const;
    // Moves the watching camera one tick along behind the leading craft, as a person's
    // camera chases their own.
    void MoveWatchCamera(const SimState& s);
    // Forgets every name and round trip: the network game has ended.
    void ForgetPeople();
};
static_assert(MaxPlayers == 8, "personRoundTripMs starts with one -1 per person");
