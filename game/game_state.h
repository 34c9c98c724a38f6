#pragma once

#include <cstdint>

#include "combat/craft.h"
#include "combat/craft_pilot.h"
#include "combat/power_up.h"
#include "combat/projectile.h"
#include "game/entity_list.h"
#include "game/screen_message.h"

// The state of the one game, process-wide. Start-up loading sets the starting values.

enum GameState : std::int32_t {
    Countdown = 5,
    Playing = 6,
    GameOver = 7,
};

constexpr int MaxCrafts = 32;
constexpr int MaxPowerUps = 33;
constexpr int CursorLimit = 384;

extern GameState gameState;
extern std::int32_t countdown;  // ticks left before play
extern Craft crafts[MaxCrafts];  // the player flies the first
extern std::int32_t craftCount;
// The person whose view, display and sounds this machine shows. Each machine chooses its
// own, so it is not part of the saved state; the tick reads it only to ask for a sound at
// the listener rather than in the world.
extern std::int32_t playerIndex;
extern Craft* rankTable[MaxCrafts];  // best score first
extern std::int32_t scoreLead;  // the player's score minus the best other score
extern float cruiseHeight;  // for placing craft and choosing loops
extern EntityList powerUps;  // of PowerUp, at most 33
extern std::int32_t endCounter;  // kills of the leading craft: the highest score in use
extern std::int32_t endLimit;    // the round ends once endCounter reaches it
extern CraftPilot pilot;  // the one computer pilot

enum GameMode : std::int32_t { ClassicMode = 0, SkirmishMode = 1 };

// What a round is played by, fixed when it starts: the game mode and the computer pilots'
// skill (0..15).
struct RoundRules {
    std::int32_t mode = ClassicMode;
    std::int32_t skill = 0;
};
extern RoundRules roundRules;  // the current round's

// Re-sorts rankTable by score (equal scores keep their order) and recomputes scoreLead and
// endCounter.
void RankCrafts();
// Frees every power-up lying in the world.
void ClearPowerUps();
