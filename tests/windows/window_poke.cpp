// Does to the game's window what Windows does to a program, for the tests under Wine:
//   window_poke hold-move MS    starts the window menu's keyboard move (Windows' own move
//                               loop, as a drag of the title bar runs), holds it MS
//                               milliseconds and ends it with Return
//   window_poke end-session     tells the window that the person logs off
//   window_poke start PROGRAM [ARGUMENT...]
//                               starts PROGRAM as Explorer does, with no console and no
//                               standard streams, waits for it and ends with its status
//   window_poke ctrl-c MS PROGRAM [ARGUMENT...]
//                               starts PROGRAM in a console of its own (as from cmd.exe),
//                               presses Ctrl-C there MS milliseconds after its window
//                               opened, and ends with its status (3 when it goes on)
// Finds the window by its class, "Corvelane". Ends with status 1 when there is none.
// A window program itself, so that what it starts finds no console to attach to.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_poke hold-move MS | end-session | start PROGRAM [ARGUMENT...] |"
                             " ctrl-c MS PROGRAM [ARGUMENT...]\n");
        return 2;
    }
    const bool console = std::strcmp(argv[1], "ctrl-c") == 0 && argc >= 4;
    if ((std::strcmp(argv[1], "start") == 0 && argc >= 3) || console) {
        // The program's name and its arguments as the system keeps them, in UTF-16: the
        // folder's name may have letters of no code page.
        int count = 0;
        LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
        if (!wide || count != argc) return 1;
        std::wstring line;
        const int first = console ? 3 : 2;
        for (int i = first; i < count; ++i) line += (i > first ? L" \"" : L"\"") + std::wstring(wide[i]) + L"\"";
        LocalFree(wide);
        // A console the program finds as its starter's, where Ctrl-C reaches both.
        if (console && !AllocConsole()) return 1;
        STARTUPINFOW start{};
        start.cb = sizeof start;
        start.dwFlags = STARTF_USESTDHANDLES;
        PROCESS_INFORMATION process{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, console ? 0 : DETACHED_PROCESS, nullptr,
                            nullptr, &start, &process))
            return 1;
        if (console) {
            // This program ignores Ctrl-C from now on; the one started before takes it.
            SetConsoleCtrlHandler(nullptr, TRUE);
            for (int i = 0; i < 900 && !FindWindowA("Corvelane", nullptr); ++i) Sleep(100);
            Sleep(DWORD(std::atoi(argv[2])));
            GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
            if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0) return 3;
        }
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD status = 1;
        GetExitCodeProcess(process.hProcess, &status);
        return int(status);
    }
    HWND window = FindWindowA("Corvelane", nullptr);
    if (!window) {
        std::fprintf(stderr, "window_poke: no Corvelane window\n");
        return 1;
    }
    if (std::strcmp(argv[1], "hold-move") == 0 && argc == 3) {
        PostMessageA(window, WM_SYSCOMMAND, SC_MOVE, 0);
        Sleep(DWORD(std::atoi(argv[2])));
        PostMessageA(window, WM_KEYDOWN, VK_RETURN, 0);
        return 0;
    }
    if (std::strcmp(argv[1], "end-session") == 0) {
        DWORD_PTR answer = 0;
        SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, &answer);
        SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 20000, &answer);
        return 0;
    }
    std::fprintf(stderr, "window_poke: unknown request %s\n", argv[1]);
    return 2;
}
