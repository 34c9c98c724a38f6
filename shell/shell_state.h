#pragma once

#include <cstdint>

#include "platform/window.h"

class InputSubsystem;

// The shell's process-wide state, created at start-up and kept until exit.

extern WindowHandle gameWindow;          // the one game window
extern InputSubsystem* inputSubsystem;  // the plug-in's object (kept with the device reads, game_input)
extern bool active;                     // true while the window is active

inline constexpr std::uint32_t TickLength = 10;  // milliseconds of one simulation tick
extern std::uint32_t lastTickTime;  // time up to which ticks have been run
extern std::int32_t frameCount;     // frames presented since the last frame-rate report
extern std::uint32_t lastFpsTime;   // time of the last frame-rate report
