#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The simulation's whole state as one flat buffer: what a replay's checkpoint, a rollback
// and a peer's state are made of. The level (terrain, heights, collision tree) is not in
// it: both sides load the same level. Neither is anything one machine chooses for itself
// (the view, the menu, sound, how craft and particles are drawn), so a run with a window
// and one without give the same buffer and the same hash.

// Writes the state into `buffer`, replacing what it held (its memory is reused).
void SaveState(std::vector<std::uint8_t>& buffer);
// Puts back a state that SaveState wrote, so that the next ticks are those that followed
// the save. A buffer that is cut short, damaged, of another layout, or whose counts or
// indices are out of range is refused: false, with the current state unchanged.
bool LoadState(const std::uint8_t* data, std::size_t size);
// A 64-bit hash of the state, the same as the one SaveState stores with it.
std::uint64_t StateHash();
// The hash stored in a buffer SaveState wrote; 0 for one too short to hold it.
std::uint64_t SavedHash(const std::vector<std::uint8_t>& buffer);
