#pragma once

namespace platform {

// A line for whoever watches the debug output: the debugger's on Windows, SDL's log at
// debug priority elsewhere.
void DebugOutput(const char* text);

}  // namespace platform
