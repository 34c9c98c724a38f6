/*
 * Carries out the platform file calls on Windows. Paths given as UTF-8 are converted to wide text
 * for the wide-character system and C library functions, and names read back are converted to
 * UTF-8. ResolvePath falls back to ProgramFolder for relative paths missing from the working
 * folder, while paths to write only get backslashes. Failures show through errno where the C
 * library would set it, and otherwise through empty strings, false or -1.
 */
#include "platform/windows/win32.h"

#include "platform/files.h"

#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/windows/wide_text.h"

namespace {

DWORD Attributes(const std::string& path) {
    const std::wstring wide = Wide(path);
    return wide.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(wide.c_str());
}

bool Exists(const std::string& path) { return Attributes(path) != INVALID_FILE_ATTRIBUTES; }

bool Relative(const std::string& path) {
    // Relative means starting with no separator and naming no drive: "maps\a.map" is relative,
    // while "\a", "/a" and "C:a" are not.
    return !path.empty() && path[0] != '\\' && path[0] != '/' && !(path.size() > 1 && path[1] == ':');
}

std::string Backslashed(const char* path) {
    std::string written(path);
    for (char& c : written) {
        if (c == '/') c = '\\';
    }
    return written;
}

}  // namespace

// The file system takes both separators and any case. A relative path that is not found
// in the working folder is looked for beside the program, where the game's files are
// installed: a game started from elsewhere (a shortcut, a console) still finds them.
std::string ResolvePath(const char* path) {
    if (!path) return {};
    const std::string written = Backslashed(path);
    // Example: "data/x.map" becomes "data\x.map". If that is not found, ProgramFolder plus
    // "\data\x.map" is returned when it exists, and "data\x.map" otherwise.
    if (written.empty() || !Relative(written) || Exists(written)) return written;
    const std::string besideProgram = ProgramFolder() + "\\" + written;
    return Exists(besideProgram) ? besideProgram : written;
}

std::string ResolvePathToWrite(const char* path) { return path ? Backslashed(path) : std::string(); }

std::FILE* OpenAsGiven(const char* path, const char* mode) {
    const std::wstring widePath = path ? Wide(path) : std::wstring();
    if (widePath.empty() || !mode) {
        // A non-empty path that cannot be converted reports EILSEQ; a null or empty path reports
        // EINVAL.
        errno = path && *path ? EILSEQ : EINVAL;
        return nullptr;
    }
    return _wfopen(widePath.c_str(), Wide(mode).c_str());
}

bool RemoveFile(const char* path) {
    const std::wstring wide = path ? Wide(path) : std::wstring();
    if (wide.empty()) {
        errno = EINVAL;
        return false;
    }
    return _wremove(wide.c_str()) == 0;
}

std::vector<std::string> FilesInFolder(const std::string& folder) {
    std::vector<std::string> names;
    const std::wstring pattern = Wide(folder.empty() ? std::string(".") : folder) + L"\\*";
    // Wide gives nothing for a name it cannot convert, which leaves just "\*" of two characters,
    // so no listing is tried.
    if (pattern.size() < 3) return names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW(pattern.c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
        std::string name;
        // Folders, and names that cannot be turned into UTF-8, are left out.
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && ToUtf8(entry.cFileName, name))
            names.push_back(std::move(name));
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
}

bool LookAtFile(const std::string& path, FileFacts& facts) {
    const std::wstring wide = Wide(path);
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (wide.empty() || !GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    // Both 32-bit halves join into one 64-bit value; the write time is the system's FILETIME
    // count.
    facts.bytes = static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
    facts.written = static_cast<long long>(data.ftLastWriteTime.dwHighDateTime) << 32 | data.ftLastWriteTime.dwLowDateTime;
    return true;
}

std::string ProgramFolder() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (n == 0) return {};
        // A result equal to the buffer size means the name was cut short. The buffer doubles from
        // MAX_PATH, and once it reaches 32768 characters or more the lookup gives up with an empty
        // name.
        if (n < path.size()) break;
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
    std::wstring program(path.data());
    // Cuts at the last backslash: "C:\Games\game.exe" gives "C:\Games".
    program.resize(program.find_last_of(L'\\') == std::wstring::npos ? 0 : program.find_last_of(L'\\'));
    std::string folder;
    return ToUtf8(program.c_str(), folder) ? folder : std::string();
}

std::string AbsolutePath(const std::string& path) {
    const std::wstring wide = Wide(path);
    if (wide.empty()) return path;
    const DWORD n = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (n == 0) return path;
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), n, full.data(), nullptr);
    // The first call returns the size needed including its terminator, the second the length
    // without it. A result not below n means more room was needed, and the input is returned
    // unchanged.
    if (written == 0 || written >= n) return path;
    full.resize(written);
    std::string absolute;
    return ToUtf8(full.c_str(), absolute) ? absolute : path;
}

// No file of the file system waits for a writer when opened.
std::FILE* OpenToRead(const char* path) {
    if (!path) {
        errno = EINVAL;
        return nullptr;
    }
    // The system refuses a folder as "permission denied"; it is told as what it is.
    const DWORD attributes = Attributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
        errno = EISDIR;
        return nullptr;
    }
    return OpenAsGiven(path, "rb");
}

long long FileBytesLeft(std::FILE* file) {
    struct _stat64 status;
    if (!file || _fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFMT) != _S_IFREG) return -1;
    const long long at = _ftelli64(file);
    if (at < 0) return -1;
    // Files that are not regular, such as pipes or consoles, give -1; a position past the end
    // gives 0.
    return status.st_size > at ? status.st_size - at : 0;
}
