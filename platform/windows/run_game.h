#pragma once

// The game's entry as both programs run it, the window program (WinMain) and the server's
// console program (main): the command line in UTF-8, the multimedia timer at 1 ms so that
// the clock and the sleeps keep to the millisecond, and the standard streams flushed at the
// end. Answers GameMain's exit status.
int RunGameMain();
