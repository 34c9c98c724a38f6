#pragma once

#include <string>
#include <vector>

// Lines the program shows over the game for a while about itself rather than the play: a
// setting that could not be saved, an action left without a key. They are no part of the
// simulation, which never sees them, and they go by the wall clock, not by ticks.

// Shows `text` at the top of the picture for `seconds` and prints it as one line on
// standard error. A text that is still shown is shown anew for the time, not twice.
void ShowNotice(const std::string& text, int seconds = 8);

// Shows `text` at the top of the picture until the program ends, without printing it.
void HoldNotice(const std::string& text);

// The texts shown now, oldest first.
std::vector<std::string> ShownNotices();
