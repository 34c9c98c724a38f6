#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Every file the game or the plug-in opens goes through here. Asset paths are written
// with backslashes and the top asset folder is spelled in more than one case
// ("ResourceART", "ResourceArt"), so a path is taken with '\' as '/' and, when it does not
// exist as written, matched one component at a time without regard to case.

// The path as it is found on disk. Components that match nothing are kept as written, so
// a new file keeps its name inside an existing folder of any case.
// A relative path that is found neither as written nor by case is looked for beside the
// program, where the game's own files are installed: on Windows always, on Linux when the
// program is installed (platform/data_folder.h) and works in the person's data folder.
std::string ResolvePath(const char* path);
// The path a file is written at: as ResolvePath, but never beside the program, so that a
// game writes where it keeps its files even when a file of that name was installed.
std::string ResolvePathToWrite(const char* path);

// Paths are UTF-8 on every system; the Windows side converts them at its edge.

// std::fopen of the resolved path; null when the path is null or the open fails. A mode
// that writes takes ResolvePathToWrite.
std::FILE* OpenFile(const char* path, const char* mode);

// std::fopen of a path exactly as given (no case matching, no lookup beside the program);
// null, with errno telling why, when the open fails.
std::FILE* OpenAsGiven(const char* path, const char* mode);

// Removes a file; false, with errno telling why, when it cannot.
bool RemoveFile(const char* path);

// The names of the regular files in a folder, in no particular order; a name the system
// cannot give as UTF-8 is left out. Empty when the folder cannot be read.
std::vector<std::string> FilesInFolder(const std::string& folder);

// What the system tells of a regular file: its size, and when it was last written in the
// system's own units (only for ordering files by it).
struct FileFacts {
    long long bytes = 0;
    long long written = 0;
};
// False when the path names no regular file, or it cannot be looked at.
bool LookAtFile(const std::string& path, FileFacts& facts);

// The folder the running program was started from, without a separator at its end; empty
// when the system cannot tell it.
std::string ProgramFolder();

// The path made absolute against the working folder of the moment; as given when it is
// absolute already or cannot be made so.
std::string AbsolutePath(const std::string& path);

// Replaces the file at `path` with `size` bytes: they go to a temporary file beside it,
// which is then renamed over the old one, so a crash or a full disk mid-write leaves the
// old file whole. False, with the old file untouched and `error` giving the system's reason,
// when any step fails.
bool ReplaceFile(const char* path, const void* bytes, std::size_t size, std::string& error);

// Opens a file for reading in binary as given (no case matching: a path a person typed),
// without waiting on a pipe that has no writer yet. Null, with errno telling why, on
// failure (EISDIR for a folder).
std::FILE* OpenToRead(const char* path);

// The bytes from the current position to the end of a regular file; -1 when the stream
// is not a regular file (a pipe, a device, a folder) or its size cannot be told.
long long FileBytesLeft(std::FILE* file);
