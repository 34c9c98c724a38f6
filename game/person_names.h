#pragma once

#include <string>

#include "game/players.h"

struct SimState;

// The names of the people of a network game, person p's at personNames[p]; empty in a
// game played alone. Shown on the standings; not part of the simulation.
extern std::string personNames[MaxPlayers];

// What the standings call a craft of the game on this machine's screen: "You" for the
// viewed person's own, a person's name for another person's, "Craft N" (N counting from 1)
// for the rest.
std::string CraftName(const SimState& s, int craft);
