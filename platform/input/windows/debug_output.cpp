/*
 * Passes the given text to the system debugger output.
 */
#include "platform/input/debug_output.h"

#include <windows.h>

namespace platform {

void DebugOutput(const char* text) { OutputDebugStringA(text); }

}  // namespace platform
