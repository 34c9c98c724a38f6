#pragma once

// How the process meets the system around it beyond its window.

// A write to a pipe whose reader has gone fails instead of ending the process (a program
// reading the hash lines may stop reading before the game ends).
void IgnoreBrokenPipes();

// Calls `handler` when the person or the system asks the process to end: Ctrl-C, a
// termination request, the closing of its console window. The handler may run in a signal
// or on another thread, so it only sets a flag for the main loop; the process then ends
// when its main loop has wound up. A process with neither a console nor standard streams
// gets a console, so that a program started without a terminal shows what it says and can
// be stopped; streams sent to a file or a pipe stay there.
void OnStopRequest(void (*handler)(int));

// The system's number of the running process, unique among the processes running now.
unsigned long ProcessId();

// Whether what the program writes on standard error reaches anyone: a terminal or console,
// a file or a pipe. A Windows program started from the desktop has none of them, and says
// what it must in a message box instead.
bool StandardErrorSeen();

// How the person or the system asks the program to end, in the system's words (for
// --help).
const char* StopRequestWords();

// The name the person logged in with; empty when it cannot be told.
const char* LoginUserName();

// The system's handle of the running program, which the input plug-in's devices are
// created for: its module on Windows, null where the system has no such handle.
void* ProgramInstance();
