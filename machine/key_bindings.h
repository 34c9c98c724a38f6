#pragma once

#include <cstdint>

// The player's key bindings: seven key codes of the input plug-in and four mouse-stroke
// gesture patterns. The block is 23 little-endian 32-bit words, the same in memory and in
// "keycfg.cfg" beside the program.
struct KeyBindings {
    std::int32_t Boost;
    std::int32_t Brake;
    std::int32_t HardRight;
    std::int32_t HardLeft;
    std::int32_t Fire;
    std::int32_t AltFire;
    std::int32_t Gesture;
    std::int32_t GestureDownLeft[4];
    std::int32_t GestureDownRight[4];
    std::int32_t GestureRight[4];
    std::int32_t GestureLeft[4];
};
static_assert(sizeof(KeyBindings) == 92, "KeyBindings is the 92-byte file layout");

extern KeyBindings keyBindings;

// Reads "keycfg.cfg" (up to 92 bytes; a short file leaves the rest zero) or, when it cannot
// be opened, sets the default keys and writes the file. Then sets the four gesture
// patterns, whatever the file held.
void LoadKeyBindings();
// Writes the whole block to "keycfg.cfg" through a temporary file renamed over the old one,
// so the file on disk is always either the old block or the new one. False, with errno
// telling why, when it could not be written.
bool SaveKeyBindings();

// The seven bindings in the order of the block: Boost, Brake, HardRight, HardLeft, Fire,
// AltFire, Gesture.
constexpr int BindingCount = 7;
// The binding at `index` (0..6), or null outside that range.
std::int32_t* BindingAt(int index);
// The name of the binding at `index` ("Boost" ... "Gesture"), empty outside 0..6.
const char* BindingName(int index);
// Binds `code` to the binding at `index`. A binding that held `code` before takes the old
// code of `index` in exchange, so no action is ever left without its key. The change is
// written to "keycfg.cfg" at once; when that fails, a notice on screen and a line on
// standard error say why and the new binding holds for this run. False, with nothing
// changed, for an index outside 0..6.
bool BindKey(int index, std::int32_t code);
