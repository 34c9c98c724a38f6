#include "platform/files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// The entry of `dir` whose name equals `name` without regard to ASCII case, or "".
std::string FindInFolder(const std::string& dir, const std::string& name) {
    std::error_code ec;
    fs::directory_iterator it(dir.empty() ? "." : dir, ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (strcasecmp(entry.c_str(), name.c_str()) == 0) return entry;
    }
    return {};
}

}  // namespace

std::string ResolvePath(const char* path) {
    if (!path) return {};
    std::string written(path);
    for (char& c : written) {
        if (c == '\\') c = '/';
    }
    if (written.empty() || Exists(written)) return written;

    // Walk the components; `resolved` grows with the names found on disk.
    std::string resolved;
    std::size_t pos = 0;
    if (written[0] == '/') {
        resolved = "/";
        pos = 1;
    }
    while (pos <= written.size()) {
        std::size_t end = written.find('/', pos);
        if (end == std::string::npos) end = written.size();
        std::string part = written.substr(pos, end - pos);
        bool last = end == written.size();
        std::string sep = (resolved.empty() || resolved.back() == '/') ? "" : "/";
        std::string candidate = resolved + sep + part;
        if (part.empty() || part == "." || part == ".." || Exists(candidate)) {
            resolved = candidate;
        } else {
            std::string match = FindInFolder(resolved, part);
            if (match.empty()) {
                // Nothing further can exist: keep the rest as written.
                resolved = candidate + written.substr(end);
                break;
            }
            resolved += sep + match;
        }
        if (last) break;
        pos = end + 1;
    }
    return resolved;
}

std::FILE* OpenToRead(const char* path) {
    if (!path) {
        errno = EINVAL;
        return nullptr;
    }
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // A folder opens here but reads as nothing: it is refused as what it is, as on
    // systems that do not open folders at all.
    struct stat status;
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        close(fd);
        errno = EISDIR;
        return nullptr;
    }
    std::FILE* file = fdopen(fd, "rb");
    if (!file) {
        const int reason = errno;
        close(fd);
        errno = reason;
    }
    return file;
}

long long FileBytesLeft(std::FILE* file) {
    struct stat status;
    if (!file || fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return -1;
    const off_t at = ftello(file);
    if (at < 0) return -1;
    return status.st_size > at ? status.st_size - at : 0;
}
