#pragma once

// Writing a file that must survive a crash or a power cut (a replay as it is recorded, a
// settings file replaced whole).
// The descriptor is the C library's: write and close work on it as usual, and this header
// brings them in.

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

// Creates the file, or empties it, for writing bytes as they are (no line-end changes);
// -1 with errno set on failure.
int CreateToWrite(const char* path);
// Creates a new file for writing as CreateToWrite does, and only a new one: -1 with errno
// EEXIST when the name is taken, so that two programs never write into one file.
int CreateNewToWrite(const char* path);
// Removes the file unless it is being written: open from CreateToWrite or CreateNewToWrite
// in this program or another, or still empty (just created, its first bytes on the way).
// False when the file stays.
bool RemoveUnlessWritten(const char* path);
// Asks the disk to start writing what the file has so far, and returns at once.
void StartWriteBack(int fd);
// Waits until the file's bytes are on the disk; false with errno set when they cannot be.
bool SyncToDisk(int fd);
// Makes a newly created file's name itself survive a power cut, where the system needs
// its folder written for that.
void SyncFolderOf(const char* path);
// Puts the file at `from` in place of the one at `to` in one step: a crash leaves one or
// the other whole. False with errno set when it cannot.
bool MoveIntoPlace(const char* from, const char* to);
