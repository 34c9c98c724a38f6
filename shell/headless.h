#pragma once

struct CommandLine;

// A run without a window, OpenGL context, sound or input plug-in (--headless): loads what
// the simulation needs (the level's numbers, terrain heights and collision tree) and plays
// the replay the command line names as fast as the ticks run, with its hash lines.
// Answers the exit status: 0 when the replay played to its recorded end; 1, after one line
// on standard error, when the level cannot be loaded or the replay cannot be played whole.
int RunHeadless(const CommandLine& line);
