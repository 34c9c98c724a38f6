#pragma once

#include <cstdint>

#include "sim/player_input.h"

class Menu;

// This machine's own input: the virtual pointer, Escape and the in-game menu. None of it
// enters the simulation except through the record that ReadPlayerInput fills.

extern std::int32_t cursorX;  // virtual pointer within -384..384, y upwards
extern std::int32_t cursorY;
extern bool menuOpen;
extern Menu* currentMenu;
extern bool escapeDown;  // last-seen Escape, for release detection
extern bool clickDown;   // menu click pressed while the menu was open, not yet let go
extern bool clickHeld;   // last-seen first mouse button, menu open or not

// Before the tick: the mouse motion moves the pointer (kept within its range) and a
// released Escape opens the main menu or closes the open one, unless the menu takes every
// key for itself.
void HandleLocalInput();
// After the tick: the menu follows the pointer and acts on the release of the first mouse
// button, unless it takes every key for itself.
void HandleMenuPointer();
// "Forfeit" chosen in the menu: the next record carries the command.
void RequestForfeit();
// The record of this tick from the devices: the pointer, the six bound buttons and the
// gesture button, the stroke of this poll's mouse motion, whether the menu is open, the
// commands chosen since the last record, and the rules the settings choose for the next
// round.
PlayerInput ReadPlayerInput();
