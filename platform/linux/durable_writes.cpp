#include "platform/durable_writes.h"

#include <fcntl.h>

#include <cstdio>

#include <string>

int CreateToWrite(const char* path) {
    return open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
