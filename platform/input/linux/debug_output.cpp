/*
 * Writes each debug line to SDL's application log at debug priority.
 */
#include "platform/input/debug_output.h"

#include <SDL_log.h>

namespace platform {

void DebugOutput(const char* text) { SDL_LogDebug(SDL_LOG_CATEGORY_APPLICATION, "%s", text); }

}  // namespace platform
