#pragma once

#include <string>

namespace testreplay {

// Whether this process still holds the file open. A replay left open cannot be deleted or
// replaced on Windows, and on any system it holds a descriptor the game no longer uses.
bool HeldOpen(const std::string& path);

}  // namespace testreplay
