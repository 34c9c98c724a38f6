#include "platform/windows/win32.h"

#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace {

void (*stopHandler)(int) = nullptr;

// Runs on a thread of the system's. Ctrl-C and Ctrl-Break are answered at once; for a
// closed console, a log-off or a shut-down the process ends as soon as this returns, so
// it waits here instead, and the main loop's return ends the process.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    if (!stopHandler) return FALSE;
    stopHandler(0);
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    Sleep(INFINITE);
    return TRUE;
}

}  // namespace

// Writing to a pipe whose reader has gone fails with an error on Windows; there is no
// signal to ignore.
void IgnoreBrokenPipes() {}

void OnStopRequest(void (*handler)(int)) {
    // A program started without a console and without standard streams (from the desktop)
    // gets a console of its own, to show what it writes and to be stopped from. Streams
    // that go to a file or a pipe stay there: a new console would take them over, and
    // everything written from then on would be lost to whoever reads them.
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    const bool hasStreams = err != nullptr && err != INVALID_HANDLE_VALUE;
    if (!hasStreams && !GetConsoleWindow() && AllocConsole()) {
        std::freopen("CONOUT$", "w", stdout);
        std::freopen("CONOUT$", "w", stderr);
    }
    stopHandler = handler;
    SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

unsigned long ProcessId() {
    return GetCurrentProcessId();
}

bool StandardErrorSeen() {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    return (err != nullptr && err != INVALID_HANDLE_VALUE) || GetConsoleWindow() != nullptr;
}

const char* StopRequestWords() {
    return "Ctrl-C or Ctrl-Break in its console, closing that console, logging off or shutting down";
}

const char* LoginUserName() {
    static char name[257];
    DWORD size = sizeof name;
    if (GetUserNameA(name, &size) && name[0]) return name;
    const char* variable = std::getenv("USERNAME");
    return variable ? variable : "";
}

void* ProgramInstance() {
    return GetModuleHandleA(nullptr);
}
