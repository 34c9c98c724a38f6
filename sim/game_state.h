#pragma once

#include <cstdint>

// The game's phases, limits and round rules: the numbers every part of the simulation
// shares. The state itself is one object, SimState (sim/sim_state.h).

enum GameState : std::int32_t {
    Countdown = 5,
    Playing = 6,
    GameOver = 7,
};

constexpr int MaxCrafts = 32;
constexpr int MaxPowerUps = 33;
constexpr int CursorLimit = 384;

enum GameMode : std::int32_t { ClassicMode = 0, SkirmishMode = 1 };

// What a round is played by, fixed when it starts: the game mode and the computer pilots'
// skill (0..15).
struct RoundRules {
    std::int32_t mode = ClassicMode;
    std::int32_t skill = 0;
};

struct SimState;

// Re-sorts the rank table by score (equal scores keep their order) and recomputes the
// score lead and the end counter.
void RankCrafts(SimState& s);
