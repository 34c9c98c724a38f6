#pragma once

#include "sim/player_input.h"

// What the host and the joiner agree a place in the game holds.

// The record the host writes for a place nobody has, and for one whose person has gone.
inline constexpr PlayerInput NobodyRecord{};
inline constexpr PlayerInput LeftRecord{0, 0, 0, 0, InputLeft, 0};
// A person's record while they watch, waiting for a seat: nothing of theirs is flown yet,
// and one record throughout is predicted right by every machine.
inline constexpr PlayerInput WaitingRecord{0, 0, 0, 0, InputJoin, 0};
