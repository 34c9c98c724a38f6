#include "platform/clock.h"

#include <SDL.h>

namespace {

struct SystemClock final : Clock {
    std::uint32_t Now() override { return SDL_GetTicks(); }
    void Sleep(std::uint32_t ms) override { SDL_Delay(ms); }
};

SystemClock systemClock;
Clock* current = &systemClock;

}  // namespace

std::uint32_t TimeMs() {
    return current->Now();
}

void SleepMs(std::uint32_t ms) {
    current->Sleep(ms);
}

void SetClock(Clock* clock) {
    current = clock ? clock : &systemClock;
}
