// The simulation on its own: this program links the simulation library and nothing else
// (no window, drawing, sound, device, file or network code). It builds a small level in
// memory and plays Skirmish games of two people on it: two games side by side tick alike,
// a game saved and put back into a third goes on as the first, and a fresh state is a
// game before its start.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "sim/game_tick.h"
#include "sim/player_input.h"
#include "sim/round.h"
#include "sim/sim_state.h"

namespace {
int failures = 0;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::printf("FAILED: %s\n", what);
    ++failures;
}

// Rolling hills of 65 x 65 samples, 8 units apart.
void BuildLevel(Level& level) {
    const int n = 65;
    level.elevation.width = level.elevation.height = n;
    level.elevation.samples.resize(std::size_t(n) * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            level.elevation.samples[std::size_t(r * n + c)] =
                std::uint8_t(127 + 100 * std::sin(c * 0.2) * std::cos(r * 0.15));
    level.areaSize = n;
    level.steps = 4;
    level.scale = 8.0f;
    level.heightScale = 0.5f;
    level.radius = 230.0f;
    level.maxHeight = 150.0f;
    level.minHeight = 10.0f;
    level.BuildCollisionTriangles();
    level.BuildQuadTree();
}

// Both people fire in bursts and steer, each their own way.
void Tick(SimState& s, int t) {
    PlayerInput in[MaxPlayers] = {};
    for (int p = 0; p < 2; ++p) {
        in[p].buttons = (t + 17 * p) % 40 < 25 ? InputFire : 0;
        in[p].cursorX = std::int16_t((t * (p + 3)) % 400 - 200);
        in[p].cursorY = std::int16_t((t * 7 + 50 * p) % 300 - 150);
    }
    GameTick(s, in);
}
}  // namespace

int main() {
    Level level;
    BuildLevel(level);
    Check(!level.triangles.empty() && level.quadRoot, "the level has collision triangles and a quadtree");

    SimStart start;
    start.rules = RoundRules{SkirmishMode, 2};
    start.players = 2;
    SimState a, b, c;
    StartSimulation(a, level, start);
    StartSimulation(b, level, start);
    std::vector<std::uint8_t> saved;
    bool shots = false;
    for (int t = 0; t < 1500; ++t) {
        if (t == 700) SaveState(a, saved);
        Tick(a, t);
        Tick(b, t);
        shots = shots || !a.projectiles.empty();
    }
    Check(a.gameState == Playing, "the game plays after its countdown");
    Check(shots && !a.particles.particles.empty(), "shots fly and leave particles");
    Check(StateHash(a) == StateHash(b), "two games side by side tick alike");

    c.level = &level;
    Check(LoadState(c, saved.data(), saved.size()), "a saved game loads into another state");
    for (int t = 700; t < 1500; ++t) Tick(c, t);
    Check(StateHash(c) == StateHash(a), "the loaded game goes on as the one saved");

    a = SimState{};
    Check(StateHash(a) == StateHash(SimState{}), "a game assigned a fresh state is one");
    Check(StateHash(b) == StateHash(c), "resetting one game leaves the others alone");

    std::printf("%s\n", failures ? "simulation alone: failed" : "simulation alone: passed");
    return failures ? 1 : 0;
}
