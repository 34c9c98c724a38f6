#include "shell/shell_state.h"

SimState* machineGame = nullptr;
WindowHandle gameWindow = nullptr;
bool active = false;
std::uint32_t lastTickTime = 0;
std::int32_t frameCount = 0;
std::uint32_t lastFpsTime = 0;
