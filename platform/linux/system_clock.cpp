#include "platform/system_clock.h"

#include <chrono>
#include <thread>

namespace {
// The clock counts from the program's start; a steady clock never goes back when the
// system's time is set.
const std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
}  // namespace

std::uint32_t SystemTimeMs() {
    const auto since = std::chrono::steady_clock::now() - started;
    return std::uint32_t(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void SystemSleepMs(std::uint32_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
