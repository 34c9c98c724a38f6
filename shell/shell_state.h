#pragma once

#include <cstdint>

#include "platform/window.h"

class InputSubsystem;
struct SimState;

// The shell's process-wide state, created at start-up and kept until exit.

// The game this machine runs and shows in its window: a game played here, a replay and a
// network game all run on it. main owns it; a test may point it at a game of its own.
extern SimState* machineGame;

extern WindowHandle gameWindow;          // the one game window
extern InputSubsystem* inputSubsystem;  // the plug-in's object (kept with the device reads, game_input)
extern bool active;                     // true while the window is active

inline constexpr std::uint32_t TickLength = 10;  // milliseconds of one simulation tick
extern std::uint32_t lastTickTime;  // time up to which ticks have been run
extern std::int32_t frameCount;     // frames presented since the last frame-rate report
extern std::uint32_t lastFpsTime;   // time of the last frame-rate report
