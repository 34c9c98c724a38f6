#pragma once

namespace platform {

// A line for whoever watches the debug output (SDL's log, debug priority).
void DebugOutput(const char* text);

}  // namespace platform
