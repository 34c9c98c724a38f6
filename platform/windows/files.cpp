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

// errno for the latest failed system call.
int ErrnoOfLastError() {
    switch (GetLastError()) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION: return EACCES;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return ENOSPC;
    default: return EIO;
    }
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

std::FILE* OpenFile(const char* path, const char* mode) {
    if (!path || !mode) return nullptr;
    return std::fopen(ResolvePath(path).c_str(), mode);
}

bool ReplaceFile(const char* path, const void* bytes, std::size_t size) {
    if (!path || (!bytes && size)) {
        errno = EINVAL;
        return false;
    }
    const std::string target = ResolvePath(path);
    const std::string temp = target + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    int reason = 0;
    errno = 0;
    if (std::fwrite(bytes, 1, size, f) != size || std::fflush(f) != 0) reason = errno ? errno : EIO;
    if (reason == 0 && !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(f)))))
        reason = ErrnoOfLastError();
    if (std::fclose(f) != 0 && reason == 0) reason = errno ? errno : EIO;
    if (reason == 0 && !MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        reason = ErrnoOfLastError();
    if (reason != 0) {
        std::remove(temp.c_str());
        errno = reason;
        return false;
    }
    return true;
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
