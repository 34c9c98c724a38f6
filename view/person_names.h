#pragma once

#include <string>

#include "sim/players.h"

struct SimState;

// The people of a network game as this machine knows them: person p's name at
// personNames[p] (empty in a game played alone, and for a place nobody has), and the round
// trip in milliseconds of the connection their records come over (-1 where there is none:
// this machine's own person, a game played alone). Shown on the standings, the scoreboard
// and over the craft; not part of the simulation.
extern std::string personNames[MaxPlayers];
extern int personRoundTripMs[MaxPlayers];

// Forgets every name and round trip: the network game has ended.
void ForgetPeople();

// What the standings call a craft of the game on this machine's screen: "You" for the
// viewed person's own, a person's name for another person's, "Craft N" (N counting from 1)
// for the rest.
std::string CraftName(const SimState& s, int craft);
// The craft's name as nobody's own: its person's name where it has one, else "Craft N".
std::string PlainCraftName(const SimState& s, int craft);

// The name of another person's craft in a network game, to be shown over it; empty for
// this machine's own person's craft, a craft nobody flies, a person who left, and in a
// game played alone.
std::string PersonNameOver(const SimState& s, int craft);

// The round trip shown beside a craft: its person's, -1 for none.
int CraftRoundTripMs(const SimState& s, int craft);
