#include "platform/windows/win32.h"

#include "platform/durable_writes.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

int CreateToWrite(const char* path) {
    return _open(path, _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
}

// The system writes back on its own soon enough; nothing is to be started by hand.
void StartWriteBack(int) {}

bool SyncToDisk(int fd) {
    if (FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(fd)))) return true;
    errno = GetLastError() == ERROR_DISK_FULL ? ENOSPC : EIO;
    return false;
}

// A name written on NTFS is kept by its journal once the file's own data is flushed.
void SyncFolderOf(const char*) {}
