#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/durable_writes.h"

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

bool ReplaceFile(const char* path, const void* bytes, std::size_t size, std::string& error) {
    if (!path || (!bytes && size)) {
        error = std::strerror(EINVAL);
        return false;
    }
    const std::string target = ResolvePathToWrite(path);
    const std::string temp = target + ".tmp";
    std::FILE* f = OpenAsGiven(temp.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    // The reason of the first step that fails; a short write without one is an I/O error.
    int reason = 0;
    errno = 0;
    if (std::fwrite(bytes, 1, size, f) != size || std::fflush(f) != 0) reason = errno ? errno : EIO;
    if (reason == 0 && !SyncToDisk(fileno(f))) reason = errno;
    if (std::fclose(f) != 0 && reason == 0) reason = errno ? errno : EIO;
    if (reason == 0 && !MoveIntoPlace(temp.c_str(), target.c_str())) reason = errno;
    if (reason != 0) {
        RemoveFile(temp.c_str());
        error = std::strerror(reason);
        return false;
    }
    return true;
}
