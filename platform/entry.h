#pragma once

// The game's own entry, called once by the system's entry point with the command line as
// the C library gives it (argv[0] is the program).
int GameMain(int argc, char** argv);
