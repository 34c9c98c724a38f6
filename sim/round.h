#pragma once

#include <cstdint>

#include "sim/game_state.h"

struct Level;
struct SimState;

// Rounds: how the simulation and each round start, how a round is given up, and what ends
// one.

// Craft in use at the start of every round.
constexpr int RoundCrafts = 10;

// What the simulation starts from besides the level (which must be loaded first): the
// first round's rules, the number of people, each flying the craft of their number, and
// how each next round starts. A game whose host flies no craft has no person 0 to start
// rounds, give them up or choose their rules: it starts each round by itself, by the first
// round's rules, and nobody forfeits.
struct SimStart {
    RoundRules rules;
    std::int32_t players = 1;
    std::int32_t nextRoundDelay = 0;  // see SimState::nextRoundDelay; negative counts as 0
};

// The rules packed in a record's `rules` byte: bits 0-3 the mode, 4-7 the pilots' skill.
// A mode the game does not know plays as Classic.
RoundRules RulesFromByte(std::uint8_t rules);
std::uint8_t RulesByte(const RoundRules& rules);

// Starts the game afresh on the level: a fresh state (the random sequence from its start,
// every person's state clear) with the game-end limit, the cruise height from the level's
// heights, and the first round. Needs no window, sound or device. The level is read, never
// changed, and must outlive the state's use of it.
void StartSimulation(SimState& s, const Level& level, const SimStart& start);
// Puts every piece of round state where the start leaves it: the craft recreated on their
// circle with fresh weapons, health, energy, scores and ranks; no projectiles, power-ups or
// particles; the Classic pilot idle on the first craft no person flies; every person's
// gesture recorder, trigger flags, camera and message clear; the countdown full, the game
// in Countdown and the end counter 0; the round played by `rules`. Leaves the random
// sequence where it is.
void StartRound(SimState& s, const RoundRules& rules);
// "Forfeit": in Countdown or Playing the round ends at once as given up; once the round is
// over it does nothing.
void ForfeitRound(SimState& s);
// Whether a person's "Forfeit" gives the round up for everyone: only the host's person
// (person 0) does, and only in a game whose rounds the host starts (a dedicated host's
// start by themselves, and its person 0 is a joiner like the others).
bool CanForfeit(const SimState& s, int person);
// The craft the Classic pilot heads for: two after its own, as craft 3 is in a game of one.
int PilotGoalIndex(const SimState& s);

// Places min(n, 32) craft (none for a negative n) evenly on a circle of radius 100 at
// cruise height, heading for the centre, armed and at full health and energy, every other
// field of theirs as a fresh Craft has it (no last attacker, plasma at level 1, the rest
// zero).
void CreateCrafts(SimState& s, int n);
