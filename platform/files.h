#pragma once

#include <cstdio>
#include <string>

// Every file the game or the plug-in opens goes through here. Asset paths are written
// with backslashes and the top asset folder is spelled in more than one case
// ("ResourceART", "ResourceArt"), so a path is taken with '\' as '/' and, when it does not
// exist as written, matched one component at a time without regard to case.

// The path as it is found on disk. Components that match nothing are kept as written, so
// a new file keeps its name inside an existing folder of any case.
std::string ResolvePath(const char* path);

// std::fopen of the resolved path; null when the path is null or the open fails.
std::FILE* OpenFile(const char* path, const char* mode);

// Replaces the file at `path` with `size` bytes: they go to a temporary file beside it,
// which is then renamed over the old one, so a crash or a full disk mid-write leaves the
// old file whole. False, with the old file untouched and errno telling why, when any step
// fails.
bool ReplaceFile(const char* path, const void* bytes, std::size_t size);

// Opens a file for reading in binary as given (no case matching: a path a person typed),
// without waiting on a pipe that has no writer yet. Null, with errno telling why, on
// failure (EISDIR for a folder).
std::FILE* OpenToRead(const char* path);

// The bytes from the current position to the end of a regular file; -1 when the stream
// is not a regular file (a pipe, a device, a folder) or its size cannot be told.
long long FileBytesLeft(std::FILE* file);
