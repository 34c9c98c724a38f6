// Poll on an idle device set (keyboard, mouse and one controller, nothing pending), and how
// many heap allocations it makes.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "input/input_subsystem.h"

namespace {
// Counts every call to the replaced global operator new. Relaxed order is enough because only the
// total is read.
std::atomic<long> allocations{0};
}

// The replacements pair malloc with free; the compiler cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request is turned into one byte so that operator new still returns a distinct
    // non-null pointer.
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The sized form is replaced as well, so memory from std::malloc always goes back through
// std::free.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

InputSubsystem* input = nullptr;

void BM_PollIdle(benchmark::State& state)
{
    // The difference covers the whole timed loop: a total over all iterations, not a figure per
    // poll.
    const long before = allocations.load();
    for (auto _ : state)
        benchmark::DoNotOptimize(input->Poll());
    state.counters["allocations"] = static_cast<double>(allocations.load() - before);
    state.counters["flags"] = input->deviceFlags;
}
BENCHMARK(BM_PollIdle);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // The dummy video driver lets the window exist without a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0)
        return 1;
    SDL_Window* window = SDL_CreateWindow("poll", 0, 0, 64, 64, 0);
    // A virtual flight stick with six axes, twelve buttons and one hat stands in as the one
    // controller.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 6;
    desc.nbuttons = 12;
    desc.nhats = 1;
    SDL_JoystickAttachVirtualEx(&desc);

    input = GetInterface();
    InputInitData data{nullptr, window};
    input->Initialize(&data);
    // Keyboard and mouse are acquired only with focus. This event makes the poll below acquire
    // every device before timing, so an idle poll still reads them.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.windowID = SDL_GetWindowID(window);
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&focus);
    input->Poll();  // acquires every device

    benchmark::RunSpecifiedBenchmarks();

    // The interface is released before the window it was initialised on is destroyed.
    ReleaseInterface();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
