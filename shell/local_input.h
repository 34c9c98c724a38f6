#pragma once

#include <cstdint>

#include "sim/player_input.h"

struct SimState;
struct View;

// This machine's own input: the virtual pointer, Escape and the in-game menu, as the
// screen shows them (Screen). None of it enters the simulation except through the record
// that ReadPlayerInput fills.

// What the local input keeps from tick to tick besides the screen.
struct LocalInput {
    bool escapeDown = false;  // last-seen Escape, for release detection
    bool clickDown = false;   // menu click pressed while the menu was open, not yet let go
    bool clickHeld = false;   // last-seen first mouse button, menu open or not
    std::uint8_t pendingCommands = 0;  // chosen in the menu, not yet sent
    // A menu waiting for a key to bind takes every key and button, Escape and clicks too;
    // asked once per tick, before it, as asking takes the poll's key presses.
    bool menuTakesInput = false;
};
extern LocalInput localInput;

// Before the tick: the mouse motion moves the pointer (kept within its range) and a
// released Escape opens the main menu or closes the open one, unless the menu takes every
// key for itself.
void HandleLocalInput();
// After the tick: the menu follows the pointer and acts on the release of the first mouse
// button, unless it takes every key for itself. A "Forfeit" chosen there gives the round
// of `game` up where this machine's person, as `view` shows it, may (CanForfeit): the
// menu closes and the next record carries the command. Elsewhere a notice says why not
// and the menu stays; once the round is over nothing happens.
void HandleMenuPointer(const SimState& game, const View& view);
// The next record carries the forfeit command.
void RequestForfeit();
// The record of this tick from the devices: the pointer, the six bound buttons and the
// gesture button, the stroke of this poll's mouse motion, whether the menu is open, the
// commands chosen since the last record, and the rules the settings choose for the next
// round.
PlayerInput ReadPlayerInput();
