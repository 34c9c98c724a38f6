#pragma once

#include <cstdint>

// The system's own clock behind clock.h, which lets tests put another in its place. Each
// system's folder implements these two.
std::uint32_t SystemTimeMs();
void SystemSleepMs(std::uint32_t ms);
