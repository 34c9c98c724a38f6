#pragma once

// The loader's one error path: every failed check of a load, and every scanner failure,
// ends in ase_error_at, which writes the log line, keeps the reason for ase_failure and
// jumps back to the load's top level. Code between the two must therefore hold nothing
// that needs a destructor.

// Writes "(file:line) input line N: message" to the log and abandons the load.
[[noreturn]] void ase_error_at(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
#define ase_error(...) ase_error_at(__FILE__, __LINE__, __VA_ARGS__)
// Runs parse with the error jump armed: false when an error abandoned it.
bool ase_run_guarded(void (*parse)());
// Opens (and truncates) "log.txt" for the load's errors, closing the one before.
void ase_open_log();
// The file of a load could not be opened, for the reason errno gave.
void ase_cannot_open(int error);
