#include "shell/shell_state.h"

SimState* machineGame = nullptr;
WindowHandle gameWindow = nullptr;
bool active = false;
