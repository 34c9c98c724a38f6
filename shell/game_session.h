#pragma once

#include <string>

struct CommandLine;

// The session the window shows: a game played here, recorded to a file or not, or a
// replay. Begun after loading and ended after the main loop.

// Starts the session the command line asks for and puts its tick in the main loop. False,
// with `error` set to one line for standard error, when the replay cannot be played or
// the recording cannot be created.
bool BeginGameSession(const CommandLine& line, std::string& error);

// Ends the session (its end line, the replay file finished) and answers the program's exit
// status: 1 when a recording failed or the replay was cut short or damaged, else 0. Ended
// after the main loop, and before a network game begun from the menu replaces the game
// played here; a second call ends nothing more and answers the same.
int EndGameSession();

// After a network game left from the menu: a new session of this machine's one person by
// its settings, its hash lines as the command line asked and counted from tick 0 again,
// recording nothing (the replay file ended with the game it holds).
void BeginFreshGameSession();
