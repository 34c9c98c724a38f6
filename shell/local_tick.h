#pragma once

class LocalSource;
class GameRun;
struct View;

// One tick of a game played on this machine alone, after the input subsystem's Poll: the
// local input (pointer, Escape), the record of this machine's person, the run's tick
// with it from `source` (recorded and hashed when asked), the menu's pointer, then the
// sounds the tick asked for, as `view` shows the game.
void LocalTick(GameRun& run, LocalSource& source, const View& view);
