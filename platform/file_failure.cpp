/*
 * Builds one-line file failure messages from the resolved path and a reason.
 */
#include "platform/file_failure.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"

std::string FileFailure(const char* path, const std::string& why) { return ResolvePath(path) + ": " + why; }

std::string OpenFailure(const char* path) {
    // Saved first, since later calls may overwrite errno.
    const int error = errno;
    return FileFailure(path, std::string("cannot be opened: ") + std::strerror(error));
}
