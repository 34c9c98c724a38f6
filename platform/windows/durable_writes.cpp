#include "platform/windows/win32.h"

#include "platform/durable_writes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace {

// errno for the latest failed system call.
int ErrnoOfLastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
    }
}

}  // namespace

int CreateToWrite(const char* path) {
    return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

int CreateNewToWrite(const char* path) {
    return _open(path, _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

// The C library opens files without sharing their deletion: a file open for writing, here
// or in another program, cannot be deleted.
bool RemoveUnlessWritten(const char* path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(path, GetFileExInfoStandard, &data)) return false;
    if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0) return false;
    return DeleteFileA(path) != 0;
}

// The system writes back on its own soon enough; nothing is to be started by hand.
void StartWriteBack(int) {}

bool SyncToDisk(int fd) {
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd)))) return true;
    errno = ErrnoOfLastError();
    return false;
}

// A name written on NTFS is kept by its journal once the file's own data is flushed.
void SyncFolderOf(const char*) {}

// The system's rename refuses an existing target; this replaces it, and returns once the
// move is on the disk.
bool MoveIntoPlace(const char* from, const char* to) {
    if (MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    errno = ErrnoOfLastError();
    return false;
}
