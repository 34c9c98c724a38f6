#include "platform/windows/win32.h"

#include "platform/files.h"

#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {

bool Exists(const std::string& path) {
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool Relative(const std::string& path) {
    return !path.empty() && path[0] != '\\' && path[0] != '/' && !(path.size() > 1 && path[1] == ':');
}

// The folder of the running program, with its trailing backslash.
std::string ProgramFolder() {
    char path[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    std::string folder(path, n);
    return folder.substr(0, folder.find_last_of('\\') + 1);
}

}  // namespace

// The file system takes both separators and any case. A relative path that is not found
// in the working folder is looked for beside the program, where the game's files are
// installed: a game started from elsewhere (a shortcut, a console) still finds them.
std::string ResolvePath(const char* path) {
    if (!path) return {};
    std::string written(path);
    for (char& c : written) {
        if (c == '/') c = '\\';
    }
    if (written.empty() || !Relative(written) || Exists(written)) return written;
    const std::string besideProgram = ProgramFolder() + written;
    return Exists(besideProgram) ? besideProgram : written;
}

// No file of the file system waits for a writer when opened.
std::FILE* OpenToRead(const char* path) {
    if (!path) {
        errno = EINVAL;
        return nullptr;
    }
    // The system refuses a folder as "permission denied"; it is told as what it is.
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
        return nullptr;
    }
    return std::fopen(path, "rb");
}

long long FileBytesLeft(std::FILE* file) {
    struct _stat64 status;
    if (!file || _fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return -1;
    const long long at = _ftelli64(file);
    if (at < 0) return -1;
    return status.st_size > at ? status.st_size - at : 0;
}
