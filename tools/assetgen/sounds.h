// The game's sound effects and music, synthesised: written into ResourceART/Sounds.
#pragma once

#include <string>

namespace assetgen {

// `dir` is the sound folder. Returns false when a file can't be written.
bool WriteSoundEffects(const std::string& dir);
bool WriteMusic(const std::string& dir);

}  // namespace assetgen
