#pragma once

#include <string>

struct CommandLine;

// The session the window shows: a game played here, recorded to a file or not, or a
// replay. Begun after loading and ended after the main loop.

// Starts the session the command line asks for and puts its tick in the main loop. False,
// with `error` set to one line for standard error, when the replay cannot be played or
// the recording cannot be created.
bool BeginGameSession(const CommandLine& line, std::string& error);

// Ends the session after the main loop (its end line, the replay file finished) and
// answers the program's exit status: 1 when the recording failed or the replay was cut
// short or damaged, else 0.
int EndGameSession();
