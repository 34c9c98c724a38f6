// The game tick at the largest load (Classic, sound off, as game_tick_bench's first case),
// timed without Google Benchmark so that the same program runs in the Windows build,
// which has none: prints the mean time of a tick in the fastest of 5 rounds of 1000 ticks.
#include <algorithm>
#include <chrono>
#include <cstdio>

#include "tests/combat/sim_harness.h"
#include "tests/game/full_load.h"

int main() {
    FullLoad(0);
    double fastest = 0;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int tick = 0; tick < 1000; ++tick) PlayTick();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        fastest = round == 0 ? spent.count() : std::min(fastest, spent.count());
    }
    ReleaseSimulation();
    std::printf("tick at the largest load: %.1f us\n", fastest / 1000);
    return 0;
}
