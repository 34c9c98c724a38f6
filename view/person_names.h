#pragma once

#include <string>

struct SimState;
struct View;

// What the standings call a craft of the game on this machine's screen: "You" for the
// viewed person's own, a person's name for another person's, "Craft N" (N counting from 1)
// for the rest.
std::string CraftName(const SimState& s, const View& v, int craft);
// The craft's name as nobody's own: its person's name where it has one, else "Craft N".
std::string PlainCraftName(const SimState& s, const View& v, int craft);

// The name of another person's craft in a network game, to be shown over it; empty for
// this machine's own person's craft, a craft nobody flies, a person who left, and in a
// game played alone.
std::string PersonNameOver(const SimState& s, const View& v, int craft);

// The round trip shown beside a craft: its person's, -1 for none.
int CraftRoundTripMs(const SimState& s, const View& v, int craft);
