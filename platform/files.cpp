#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/durable_writes.h"
#include "platform/process.h"

// What every system shares of the file layer: files opened by their resolved path, and a
// file replaced in one step. The rest of files.h is each system's.

namespace {

bool Writes(const char* mode) {
    for (const char* m = mode; *m; ++m)
        if (*m == 'w' || *m == 'a' || *m == '+') return true;
    return false;
}

}  // namespace

std::FILE* OpenFile(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    return OpenAsGiven((Writes(mode) ? ResolvePathToWrite(path) : ResolvePath(path)).c_str(), mode);
}

namespace {
// Creates a temporary file beside `target` for this write alone, named by this process, so
// that two programs saving one file at once never write into the same temporary file.
// The descriptor, or -1 with errno set.
int CreateTemporary(const std::string& target, std::string& temp) {
    const std::string stem = target + "." + std::to_string(ProcessId());
    // A name left by an earlier process of the same number (one that ended mid-write) is
    // passed over.
    constexpr int Tries = 100;
    for (int n = 0; n < Tries; ++n) {
        temp = stem + (n ? "-" + std::to_string(n) : "") + ".tmp";
        const int fd = CreateNewToWrite(temp.c_str());
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool WriteAll(int fd, const void* bytes, std::size_t size) {
    const char* at = static_cast<const char*>(bytes);
    while (size > 0) {
        const auto written = write(fd, at, static_cast<unsigned>(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = EIO;
            return false;
        }
        at += written;
        size -= std::size_t(written);
    }
    return true;
}
}  // namespace

bool ReplaceFile(const char* path, const void* bytes, std::size_t size, std::string& error) {
    if (!path || (!bytes && size)) {
        error = std::strerror(EINVAL);
        return false;
    }
    const std::string target = ResolvePathToWrite(path);
    std::string temp;
    const int fd = CreateTemporary(target, temp);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The reason of the first step that fails.
    int reason = 0;
    if (!WriteAll(fd, bytes, size) || !SyncToDisk(fd)) reason = errno ? errno : EIO;
    if (close(fd) != 0 && reason == 0) reason = errno ? errno : EIO;
    if (reason == 0 && !MoveIntoPlace(temp.c_str(), target.c_str())) reason = errno;
    if (reason != 0) {
        RemoveFile(temp.c_str());
        error = std::strerror(reason);
        return false;
    }
    return true;
}
