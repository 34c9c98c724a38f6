/*
 * The window handle starts null, and active starts false.
 */
#include "shell/shell_state.h"

WindowHandle gameWindow = nullptr;
bool active = false;
