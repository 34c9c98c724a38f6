#pragma once

#include <cstdint>

#include "game/game_state.h"

// Rounds: how the simulation and each round start, how a round is given up, and what ends
// one.

// Craft in use at the start of every round.
constexpr int RoundCrafts = 10;

extern bool forfeited;  // the current round was given up
// How the next round starts: 0 when person 0 lets go of Fire on the standings (playing it
// by the rules of person 0's record of that tick), else this many ticks after the round
// ended, by the current round's rules. Set once, at the start of the simulation.
extern std::int32_t nextRoundDelay;
extern std::int32_t roundOverTicks;  // ticks since the current round ended

// What the simulation starts from besides the level (which must be loaded first): the
// first round's rules, the number of people, each flying the craft of their number, and
// how each next round starts. A game whose host flies no craft has no person 0 to start
// rounds, give them up or choose their rules: it starts each round by itself, by the first
// round's rules, and nobody forfeits.
struct SimStart {
    RoundRules rules;
    std::int32_t players = 1;
    std::int32_t nextRoundDelay = 0;  // see nextRoundDelay; negative counts as 0
};

// The rules packed in a record's `rules` byte: bits 0-3 the mode, 4-7 the pilots' skill.
// A mode the game does not know plays as Classic.
RoundRules RulesFromByte(std::uint8_t rules);
std::uint8_t RulesByte(const RoundRules& rules);

// Starts the simulation afresh on the loaded level: the random sequence from its start,
// every person's state clear, the game-end limit, the cruise height from the level's
// heights, and the first round. Needs no window, sound or device.
void StartSimulation(const SimStart& start);
// Puts every piece of round state where the start leaves it: the craft recreated on their
// circle with fresh weapons, health, energy, scores and ranks; no projectiles, power-ups or
// particles; the Classic pilot idle on the first craft no person flies; every person's
// gesture recorder, trigger flags, camera and message clear; the countdown full, the game in Countdown and endCounter 0; the round
// played by `rules`. Leaves the random sequence where it is.
void StartRound(const RoundRules& rules);
// "Forfeit": in Countdown or Playing the round ends at once as given up; once the round is
// over it does nothing.
void ForfeitRound();
// The craft the Classic pilot heads for: two after its own, as craft 3 is in a game of one.
int PilotGoalIndex();

// Places min(n, 32) craft (none for a negative n) evenly on a circle of radius 100 at
// cruise height, heading for the centre, armed and at full health and energy, every other
// field of theirs at zero except the model and texture they are drawn with, which stay.
void CreateCrafts(int n);
