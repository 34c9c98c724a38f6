#pragma once

#include <string>

// What became of reading one file: nothing to say when it was read, else one line that
// names the file and says why not, such as
// "ResourceART/craft.ase: cannot be opened: No such file or directory". The loader says
// why; whoever asked for the file decides what becomes of the line.
struct LoadResult {
    std::string failure;  // empty when the file was read

    explicit operator bool() const { return failure.empty(); }
};

// The failure of the file the game calls `path` (named as it is found on disk), for `why`.
LoadResult LoadFailure(const char* path, const std::string& why);
// The same for a file that could not be opened, with the system's reason (errno).
LoadResult OpenFailure(const char* path);
