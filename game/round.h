#pragma once

// Rounds: how one starts, how the player gives one up, and what ends one.

// Craft in use at the start of every round.
constexpr int RoundCrafts = 10;

extern bool forfeited;  // the player gave the current round up

// Puts every piece of round state where start-up leaves it: the craft recreated on their
// circle with fresh weapons, health, energy, scores and ranks; no projectiles, power-ups,
// particles or message; the pilot idle; the gesture recorder and the trigger flags clear;
// the camera at rest; the countdown full, the game in Countdown and endCounter 0. Start-up
// calls it once the level is loaded, and the next round calls it again. Reads no file
// (the craft model and texture are loaded on the first call only) and leaves the random
// sequence where it is.
void StartRound();
// "Forfeit": in Countdown or Playing the round ends at once as the player's forfeit and
// the menu closes; once the round is over it does nothing.
void ForfeitRound();
