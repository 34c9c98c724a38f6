#pragma once

#include <cstdint>

#include "combat/craft.h"
#include "combat/craft_pilot.h"
#include "combat/power_up.h"
#include "combat/projectile.h"
#include "game/camera.h"
#include "game/entity_list.h"
#include "game/screen_message.h"

class InputSubsystem;
class Menu;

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
extern std::int32_t playerIndex;  // the craft the camera follows in play
extern Craft* rankTable[MaxCrafts];  // best score first
extern std::int32_t scoreLead;  // the player's score minus the best other score
extern float cruiseHeight;  // for placing craft and choosing loops
extern std::int32_t cursorX;  // virtual pointer within -384..384, y upwards
extern std::int32_t cursorY;
extern bool menuOpen;
extern Menu* currentMenu;
extern bool escapeDown;  // last-seen Escape, for release detection
extern bool clickDown;   // menu click pressed while the menu was open, not yet let go
extern bool clickHeld;   // last-seen first mouse button, menu open or not
extern bool fireHeld;    // last-seen Fire binding, in every state
extern bool nextRoundFireDown;  // Fire pressed on the closed menu's standings screen
extern EntityList powerUps;  // of PowerUp, at most 33
extern std::int32_t endCounter;  // kills of the leading craft: the highest score in use
extern std::int32_t endLimit;    // the round ends once endCounter reaches it
extern CraftPilot pilot;  // the one computer pilot
extern InputSubsystem* inputSubsystem;  // the plug-in's object, read after every Poll

// Re-sorts rankTable by score (equal scores keep their order) and recomputes scoreLead and
// endCounter.
void RankCrafts();
// Frees every power-up lying in the world.
void ClearPowerUps();
