/*
 * With no input subsystem, each query answers as if idle.
 */
#include "game/game_input.h"

#include "game/game_state.h"

bool KeyDown(KeyCode code) { return inputSubsystem && inputSubsystem->GetState(code) != 0; }
int MouseDeltaX() { return inputSubsystem ? inputSubsystem->mouseDeltaX : 0; }
int MouseDeltaY() { return inputSubsystem ? inputSubsystem->mouseDeltaY : 0; }
