#pragma once

#include <string>

// The one line that says why a file could not be read: it names the file and says why not,
// such as "ResourceART/craft.ase: cannot be opened: No such file or directory". The loader
// says why; whoever asked for the file decides what becomes of the line.

// The failure of the file the game calls `path` (named as it is found on disk), for `why`.
std::string FileFailure(const char* path, const std::string& why);
// The same for a file that could not be opened, with the system's reason (errno).
std::string OpenFailure(const char* path);
