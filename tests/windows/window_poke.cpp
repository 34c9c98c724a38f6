// Does to the game's window what Windows does to a program, for the tests under Wine:
//   window_poke hold-move MS    starts the window menu's keyboard move (Windows' own move
//                               loop, as a drag of the title bar runs), holds it MS
//                               milliseconds and ends it with Return
//   window_poke end-session     tells the window that the person logs off
// Finds the window by its class, "Corvelane". Ends with status 1 when there is none.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_poke hold-move MS | end-session\n");
        return 2;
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
