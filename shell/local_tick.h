#pragma once

// One tick of a game played on this machine alone (machineGame, run by the session), after
// the input subsystem's Poll: the local input (pointer, Escape), the record of this
// machine's person (person 0), the session's tick with it (recorded and hashed when
// asked), the menu's pointer, then the sounds the tick asked for.
void LocalTick();
