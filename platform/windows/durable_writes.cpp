#include "platform/windows/win32.h"

#include "platform/durable_writes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "platform/windows/wide_text.h"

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

namespace {

int OpenToWrite(const char* path, int flags) {
    const std::wstring wide = path ? Wide(path) : std::wstring();
    if (wide.empty()) {
        errno = EINVAL;
        return -1;
    }
    return _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | flags, _S_IREAD | _S_IWRITE);
}

}  // namespace

int CreateToWrite(const char* path) { return OpenToWrite(path, _O_TRUNC); }

int CreateNewToWrite(const char* path) { return OpenToWrite(path, _O_EXCL); }

// The C library opens files without sharing their deletion: a file open for writing, here
// or in another program, cannot be deleted.
bool RemoveUnlessWritten(const char* path) {
    const std::wstring wide = path ? Wide(path) : std::wstring();
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data)) return false;
    if (data.nFileSizeHigh == 0 && data.nFileSizeLow == 0) return false;
    return DeleteFileW(wide.c_str()) != 0;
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
    if (MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    errno = ErrnoOfLastError();
    return false;
}
