#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SimState;

// A game's state as readable text: one field a line, its name and its value, in the order
// the state is saved in ("crafts[3].health 87.5", "projectiles 12" before the projectiles
// themselves). Numbers are written so that equal lines mean equal values, and two dumps of
// one layout compare line by line.
std::vector<std::string> DumpState(const SimState& s);
// The dump of a state that SaveState wrote; false, with `lines` empty, for a buffer that
// does not load.
bool DumpSavedState(const std::uint8_t* data, std::size_t size, std::vector<std::string>& lines);
