#include "platform/windows/win32.h"

#include <cstdio>

#include "platform/windows/run_game.h"

namespace {

// A program of the window subsystem starts without standard streams: when it was started
// from a console, what it writes goes there.
void AttachStandardStreams() {
    const HANDLE err = GetStdHandle(STD_ERROR_HANDLE);
    if (err != nullptr && err != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    AttachStandardStreams();
    return RunGameMain();
}
