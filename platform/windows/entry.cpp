#include "platform/windows/win32.h"

#include <mmsystem.h>

#include <knownfolders.h>
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/entry.h"

namespace {

// The installer writes this file beside the program; a game unpacked from the zip has
// none, and keeps its settings, replays and reports beside itself.
constexpr wchar_t InstalledMarker[] = L"installed.txt";

// A program of the window subsystem starts without standard streams: when it was started
// from a console, what it writes goes there.
void AttachStandardStreams() {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err != nullptr && err != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    std::wstring folder(path, n);
    return folder.substr(0, folder.find_last_of(L'\\'));
}

bool SameFolder(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

// An installed game started in its own folder (from the Start menu), which the person
// may not write to, works in %APPDATA%\Corvelane instead; the game's own files are still
// found beside the program.
void WorkInUserFolderWhenInstalled() {
    const std::wstring program = ProgramFolder();
    if (program.empty() || GetFileAttributesW((program + L"\\" + InstalledMarker).c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    wchar_t current[MAX_PATH];
    const DWORD n = GetCurrentDirectoryW(MAX_PATH, current);
    if (n == 0 || n >= MAX_PATH || !SameFolder(std::wstring(current, n), program)) return;
    PWSTR appData = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &appData) != S_OK) return;
    const std::wstring folder = std::wstring(appData) + L"\\Corvelane";
    CoTaskMemFree(appData);
    CreateDirectoryW(folder.c_str(), nullptr);
    SetCurrentDirectoryW(folder.c_str());
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    AttachStandardStreams();
    WorkInUserFolderWhenInstalled();
    timeBeginPeriod(1);
    const int status = GameMain(__argc, __argv);
    std::fflush(stdout);
    std::fflush(stderr);
    timeEndPeriod(1);
    return status;
}
