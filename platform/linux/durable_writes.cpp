#include "platform/durable_writes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <cstdio>

#include <string>

namespace {
// A file being written holds a shared lock for as long as its descriptor is open; a
// removal takes the lock exclusively first, so it never takes a file from its writer.
int Held(int fd) {
    if (fd >= 0) flock(fd, LOCK_SH);
    return fd;
}
}  // namespace

int CreateToWrite(const char* path) {
    return Held(open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
}

int CreateNewToWrite(const char* path) {
    return Held(open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
}

bool RemoveUnlessWritten(const char* path) {
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    // The file removed is the one locked: the name may have been given to another since.
    struct stat held, named;
    const bool idle = flock(fd, LOCK_EX | LOCK_NB) == 0 && fstat(fd, &held) == 0 && held.st_size > 0 &&
                      stat(path, &named) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev;
    const bool removed = idle && unlink(path) == 0;
    close(fd);
    return removed;
}

void StartWriteBack(int fd) {
    sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

bool SyncToDisk(int fd) {
    return fdatasync(fd) == 0;
}

void SyncFolderOf(const char* path) {
    const std::string file(path);
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool MoveIntoPlace(const char* from, const char* to) {
    return std::rename(from, to) == 0;
}
