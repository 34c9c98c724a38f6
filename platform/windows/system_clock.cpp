#include "platform/windows/win32.h"

#include <mmsystem.h>

#include "platform/system_clock.h"

// The program's entry sets the multimedia timer's period to 1 ms, so that both keep to
// the millisecond.
std::uint32_t SystemTimeMs() { return timeGetTime(); }

void SystemSleepMs(std::uint32_t ms) { Sleep(ms); }
