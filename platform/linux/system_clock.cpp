#include "platform/system_clock.h"

#include <SDL.h>

std::uint32_t SystemTimeMs() { return SDL_GetTicks(); }

void SystemSleepMs(std::uint32_t ms) { SDL_Delay(ms); }
