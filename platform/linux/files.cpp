#include "platform/files.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/data_folder.h"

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

// The path as it is found on disk, matched by case where it is not found as written.
std::string ResolveByCase(const std::string& written) {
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

// An installed program works in the person's data folder, and its own files lie beside it.
const std::string& InstalledFolder() {
    static const std::string folder = DataFolder().empty() ? std::string() : ProgramFolder();
    return folder;
}

std::string Slashed(const char* path) {
    std::string written(path);
    for (char& c : written) {
        if (c == '\\') c = '/';
    }
    return written;
}

}  // namespace

std::string ResolvePath(const char* path) {
    if (!path) return {};
    const std::string written = Slashed(path);
    const std::string found = ResolveByCase(written);
    if (InstalledFolder().empty() || written.empty() || written[0] == '/' || Exists(found)) return found;
    const std::string besideProgram = ResolveByCase(InstalledFolder() + "/" + written);
    return Exists(besideProgram) ? besideProgram : found;
}

// A file is written where the program works, never beside an installed program.
std::string ResolvePathToWrite(const char* path) { return path ? ResolveByCase(Slashed(path)) : std::string(); }

std::FILE* OpenAsGiven(const char* path, const char* mode) {
    if (!path || !mode) {
        errno = EINVAL;
        return nullptr;
    }
    return std::fopen(path, mode);
}

bool RemoveFile(const char* path) { return path && std::remove(path) == 0; }

std::vector<std::string> FilesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (it->is_regular_file(kind)) names.push_back(it->path().filename().native());
    }
    return names;
}

bool LookAtFile(const std::string& path, FileFacts& facts) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    facts.bytes = status.st_size;
    facts.written = status.st_mtim.tv_sec * 1000000000LL + status.st_mtim.tv_nsec;
    return true;
}

std::string ProgramFolder() {
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : program.parent_path().native();
}

std::string AbsolutePath(const std::string& path) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return ec || path.empty() ? path : absolute.native();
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
