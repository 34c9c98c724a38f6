/*
 * Builds LoadResult failure lines that name the file by its resolved path.
 */
#include "platform/load_result.h"

#include <cerrno>
#include <cstring>

#include "platform/files.h"

LoadResult LoadFailure(const char* path, const std::string& why) { return {ResolvePath(path) + ": " + why}; }

LoadResult OpenFailure(const char* path) {
    // errno is copied first, before ResolvePath or string building can change it.
    const int error = errno;
    return LoadFailure(path, std::string("cannot be opened: ") + std::strerror(error));
}
