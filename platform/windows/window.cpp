#include "platform/windows/win32.h"

#include "platform/window.h"
#include "platform/window_classes.h"
#include "platform/windows/window_system.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct LiveWindow {
    HWND window;
    WindowProc proc;
    // Full screen: the frame and place to return to.
    bool fullScreen = false;
    LONG style = 0;
    RECT frame{};
};

WindowClasses classes;
std::vector<LiveWindow> windows;
std::string lastError;

// The game's pass, run by a timer while the system's own loop holds the thread (a drag, a
// resize, the window menu), and what finishes the game's files when the session ends.
std::function<void()> modalPass;
std::function<void()> sessionEnd;
constexpr UINT_PTR ModalTimer = 1;
constexpr UINT ModalTimerMs = USER_TIMER_MINIMUM;

// The first game window, which a console's stop request closes (from the console's own
// thread).
std::atomic<HWND> closedOnStop{nullptr};

constexpr DWORD WindowStyle = WS_OVERLAPPEDWINDOW;

HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }
WindowHandle Handle(HWND window) { return reinterpret_cast<WindowHandle>(window); }

LiveWindow* Find(HWND window) {
    for (LiveWindow& w : windows)
        if (w.window == window) return &w;
    return nullptr;
}

void RememberError(const char* what) {
    const DWORD code = GetLastError();
    // Some calls fail without saying why: then there is no system message to add (its
    // message for 0 would read "Success").
    if (code == 0) {
        lastError = what;
        return;
    }
    char text[256] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                   sizeof text, nullptr);
    std::string reason(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.'))
        reason.pop_back();
    lastError = std::string(what) + " (error " + std::to_string(code) + (reason.empty() ? "" : ": " + reason) + ")";
}

// A console's Ctrl-C, Ctrl-Break or closing closes the game window, as a click on its
// close box does, so that the game finishes its files. Runs on a thread of the system's:
// it only posts. For a closing console the process ends as soon as this returns, so it
// waits here instead, and the program's own end ends the process.
BOOL WINAPI OnConsoleEvent(DWORD event) {
    const HWND window = closedOnStop.load();
    if (!window || !PostMessageA(window, WM_CLOSE, 0, 0)) return FALSE;
    if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT) return TRUE;
    Sleep(INFINITE);
    return TRUE;
}

// The messages of the system's own loops and of the session's end; true when `id` is one
// of them and has been answered in `result`.
bool SystemLoopMessage(HWND hwnd, UINT id, WPARAM wParam, LRESULT& result) {
    switch (id) {
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
        if (modalPass) SetTimer(hwnd, ModalTimer, ModalTimerMs, nullptr);
        return false;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
        KillTimer(hwnd, ModalTimer);
        return false;
    case WM_TIMER:
        if (wParam != ModalTimer) return false;
        if (modalPass) modalPass();
        result = 0;
        return true;
    case WM_ENDSESSION:
        if (wParam) {
            if (std::function<void()> finish = std::exchange(sessionEnd, nullptr)) finish();
        }
        result = 0;
        return true;
    default:
        return false;
    }
}

// The class's window procedure: hands every message of a window the game made to the
// game's procedure, with activation as 1 or 0 and a new size as width and height.
LRESULT CALLBACK SystemProc(HWND hwnd, UINT id, WPARAM wParam, LPARAM lParam) {
    const LiveWindow* w = Find(hwnd);
    if (!w) return DefWindowProcA(hwnd, id, wParam, lParam);
    if (LRESULT result = 0; SystemLoopMessage(hwnd, id, wParam, result)) return result;
    if (id == WM_ACTIVATE) wParam = LOWORD(wParam) != WA_INACTIVE ? 1 : 0;
    if (id == WM_SIZE) {
        const int width = LOWORD(lParam), height = HIWORD(lParam);
        wParam = WPARAM(width);
        lParam = LPARAM(height);
    }
    const std::intptr_t result = w->proc(Handle(hwnd), id, wParam, lParam);
    if (id == WM_DESTROY) {
        std::erase_if(windows, [&](const LiveWindow& l) { return l.window == hwnd; });
        HWND closing = hwnd;
        closedOnStop.compare_exchange_strong(closing, nullptr);
    }
    return result;
}

// The outer frame that gives a client area of width x height.
SIZE FrameFor(int width, int height) {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, WindowStyle, FALSE, 0);
    return SIZE{r.right - r.left, r.bottom - r.top};
}

bool MonitorRect(HWND window, RECT* rect) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoA(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &info)) return false;
    *rect = info.rcMonitor;
    return true;
}

}  // namespace

void RegisterWindowClass(const char* name, WindowProc proc) {
    if (!name || !proc || !classes.Register(name, proc)) return;
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_CLASSDC;
    wc.lpfnWndProc = SystemProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = name;
    // The program's own icon, for the window's corner and the taskbar; none without one.
    wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(1));
    wc.hIconSm = static_cast<HICON>(LoadImageA(wc.hInstance, MAKEINTRESOURCEA(1), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    RegisterClassExA(&wc);
}

void UnregisterWindowClass(const char* name) {
    if (!name) return;
    classes.Unregister(name);
    UnregisterClassA(name, GetModuleHandleA(nullptr));
}

WindowHandle CreateGameWindow(const char* className, const char* title, int x, int y,
                              int width, int height) {
    if (!className) return nullptr;
    const WindowProc proc = classes.Find(className);
    if (!proc) {
        lastError = std::string("no window class named ") + className;
        return nullptr;
    }
    const SIZE frame = FrameFor(width, height);
    HWND hwnd = CreateWindowExA(0, className, title ? title : "", WindowStyle, std::max(x, 0),
                                std::max(y, 0), frame.cx, frame.cy, GetDesktopWindow(), nullptr,
                                GetModuleHandleA(nullptr), nullptr);
    if (!hwnd) {
        RememberError("the window cannot be created");
        return nullptr;
    }
    windows.push_back({hwnd, proc});
    static bool handlerSet = false;
    HWND none = nullptr;
    if (closedOnStop.compare_exchange_strong(none, hwnd) && !handlerSet)
        handlerSet = SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
    return Handle(hwnd);
}

const char* WindowSystemError() { return lastError.c_str(); }

void RememberWindowSystemError(const char* what) { RememberError(what); }

void DestroyGameWindow(WindowHandle window) {
    if (Find(Hwnd(window))) DestroyWindow(Hwnd(window));
}

bool PeekMessage(Message* msg, bool remove) {
    if (!msg) return false;
    MSG m;
    if (!PeekMessageA(&m, nullptr, 0, 0, remove ? PM_REMOVE : PM_NOREMOVE)) return false;
    *msg = Message{Handle(m.hwnd), m.message, m.wParam, m.lParam};
    return true;
}

std::intptr_t DispatchMessage(const Message* msg) {
    if (!msg) return 0;
    MSG m{};
    m.hwnd = Hwnd(msg->window);
    m.message = msg->id;
    m.wParam = msg->wParam;
    m.lParam = msg->lParam;
    TranslateMessage(&m);
    return DispatchMessageA(&m);
}

void PostMessage(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                 std::intptr_t lParam) {
    PostMessageA(Hwnd(window), id, wParam, lParam);
}

std::intptr_t DefaultWindowProc(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                                std::intptr_t lParam) {
    return DefWindowProcA(Hwnd(window), id, wParam, lParam);
}

void SetModalLoopPass(std::function<void()> pass) { modalPass = std::move(pass); }

void SetSessionEndCall(std::function<void()> finish) { sessionEnd = std::move(finish); }

void ShowWindow(WindowHandle window) {
    if (Find(Hwnd(window))) ShowWindow(Hwnd(window), SW_SHOW);
}

void SetForegroundWindow(WindowHandle window) {
    if (Find(Hwnd(window))) SetForegroundWindow(Hwnd(window));
}

void SetWindowTitle(WindowHandle window, const char* title) {
    if (Find(Hwnd(window)) && title) SetWindowTextA(Hwnd(window), title);
}

void GetDrawableSize(WindowHandle window, int* width, int* height) {
    RECT r{};
    if (Find(Hwnd(window))) GetClientRect(Hwnd(window), &r);
    if (width) *width = r.right - r.left;
    if (height) *height = r.bottom - r.top;
}

bool GetDisplaySize(WindowHandle window, int* width, int* height) {
    RECT r;
    if (!Find(Hwnd(window)) || !MonitorRect(Hwnd(window), &r)) return false;
    if (width) *width = r.right - r.left;
    if (height) *height = r.bottom - r.top;
    return true;
}

void SetWindowSize(WindowHandle window, int width, int height) {
    LiveWindow* w = Find(Hwnd(window));
    if (!w || width <= 0 || height <= 0) return;
    const SIZE frame = FrameFor(width, height);
    if (w->fullScreen) {
        w->frame.right = w->frame.left + frame.cx;
        w->frame.bottom = w->frame.top + frame.cy;
        return;
    }
    SetWindowPos(w->window, nullptr, 0, 0, frame.cx, frame.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Full screen is a frameless window over the whole display, as the desktop is.
bool SetFullScreen(WindowHandle window, bool fullScreen) {
    LiveWindow* w = Find(Hwnd(window));
    if (!w) return false;
    if (fullScreen == w->fullScreen) return true;
    const bool shown = IsWindowVisible(w->window);
    if (fullScreen) {
        RECT display;
        if (!MonitorRect(w->window, &display)) return false;
        w->style = GetWindowLongA(w->window, GWL_STYLE);
        GetWindowRect(w->window, &w->frame);
        SetWindowLongA(w->window, GWL_STYLE, (w->style & ~WS_OVERLAPPEDWINDOW) | WS_POPUP);
        SetWindowPos(w->window, HWND_TOP, display.left, display.top, display.right - display.left,
                     display.bottom - display.top, SWP_FRAMECHANGED | (shown ? SWP_SHOWWINDOW : 0));
    } else {
        SetWindowLongA(w->window, GWL_STYLE, w->style);
        SetWindowPos(w->window, nullptr, w->frame.left, w->frame.top, w->frame.right - w->frame.left,
                     w->frame.bottom - w->frame.top,
                     SWP_NOZORDER | SWP_FRAMECHANGED | (shown ? SWP_SHOWWINDOW : 0));
    }
    w->fullScreen = fullScreen;
    return true;
}
