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

int CreateToWrite(const char* path) {
    const std::wstring wide = path ? Wide(path) : std::wstring();
    if (wide.empty()) {
        errno = EINVAL;
        return -1;
    }
    return _wopen(wide.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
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
