#include "platform/windows/run_game.h"

// The console program's entry (the server): its standard streams are the console's, or
// where they were sent.
int main() { return RunGameMain(); }
