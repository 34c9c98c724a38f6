#include "platform/window.h"
#include "platform/window_classes.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

struct LiveWindow {
    WindowHandle window;
    WindowProc proc;
};

WindowClasses classes;
std::vector<LiveWindow> windows;
std::deque<Message> queue;
bool quitPosted = false;
int quitCode = 0;

// Full screen made by hand when nothing carried out the system's request (an X server
// without a window manager): a borderless window over the display, and what it covered.
struct HandMadeFullScreen {
    WindowHandle window = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // the window to return to
};
HandMadeFullScreen handMade;

// The window's size as the X server has it. SDL reports the display's size as soon as it
// has asked for full screen, whether or not anything carried the request out.
void ServerWindowSize(WindowHandle window, int& w, int& h) {
    SDL_GetWindowSize(window, &w, &h);
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    XWindowAttributes attributes;
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
        XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        w = attributes.width;
        h = attributes.height;
    }
#endif
}

// Waits up to half a second for the window to take the display's size.
bool CoversDisplay(WindowHandle window, const SDL_Rect& bounds) {
    for (int i = 0; i < 25; ++i) {
        SDL_PumpEvents();
        int w = 0, h = 0;
        ServerWindowSize(window, w, h);
        if (w == bounds.w && h == bounds.h) return true;
        SDL_Delay(20);
    }
    return false;
}

// Full screen as asked of the system; when nothing carries the request out within half a
// second, the window itself covers the display.
bool EnterFullScreen(WindowHandle window) {
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
    if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return false;
    // A hidden window goes full screen when it is shown.
    if (!(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) || CoversDisplay(window, bounds)) return true;
    SDL_SetWindowFullscreen(window, 0);
    handMade.window = window;
    SDL_GetWindowPosition(window, &handMade.x, &handMade.y);
    SDL_GetWindowSize(window, &handMade.width, &handMade.height);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    return true;
}

WindowProc ProcOf(WindowHandle window) {
    for (const LiveWindow& w : windows) {
        if (w.window == window) return w.proc;
    }
    return nullptr;
}

WindowHandle FirstWindow() {
    return windows.empty() ? nullptr : windows.front().window;
}

// Turns the system's pending events into messages. Events other than focus and close
// (keys, mouse, controllers) are left to the input plug-in, which sees them through its
// own event watch as they are pumped; here they are only taken off the system queue.
void PumpEvents() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            if (WindowHandle w = FirstWindow()) queue.push_back({w, MsgClose, 0, 0});
        } else if (e.type == SDL_WINDOWEVENT) {
            WindowHandle w = SDL_GetWindowFromID(e.window.windowID);
            if (!w) continue;
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_GAINED: queue.push_back({w, MsgActivate, 1, 0}); break;
            case SDL_WINDOWEVENT_FOCUS_LOST: queue.push_back({w, MsgActivate, 0, 0}); break;
            case SDL_WINDOWEVENT_CLOSE: queue.push_back({w, MsgClose, 0, 0}); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED: {
                int width = 0, height = 0;
                SDL_GL_GetDrawableSize(w, &width, &height);
                queue.push_back({w, MsgSize, static_cast<std::uintptr_t>(width), height});
                break;
            }
            default: break;
            }
        }
    }
}

// Starts the video system on a display someone can see. Where none can be opened, SDL
// would fall back to its offscreen driver and the game would run on unseen, so unless a
// driver is asked for by name (SDL_VIDEODRIVER) only the drivers that show a window are
// tried, Wayland only in a Wayland session.
bool StartVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        SDL_SetHint(SDL_HINT_VIDEODRIVER, wayland && *wayland ? "x11,wayland,KMSDRM" : "x11,KMSDRM");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    // SDL's own reason names only the last driver it tried; the display says more.
    const std::string reason = SDL_GetError();
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        SDL_SetError("no display can be opened (DISPLAY is \"%s\"; %s)", display, reason.c_str());
    else
        SDL_SetError("no display can be opened (DISPLAY is not set; %s)", reason.c_str());
    return false;
}

}  // namespace

void RegisterWindowClass(const char* name, WindowProc proc) {
    if (!name || !proc) return;
    classes.Register(name, proc);
}

void UnregisterWindowClass(const char* name) {
    if (!name) return;
    classes.Unregister(name);
}

WindowHandle CreateGameWindow(const char* className, const char* title, int x, int y,
                              int width, int height) {
    if (!className) return nullptr;
    const WindowProc proc = classes.Find(className);
    if (!proc) {
        SDL_SetError("no window class named %s", className);
        return nullptr;
    }
    if (!StartVideo()) return nullptr;
    SDL_Window* w = SDL_CreateWindow(title ? title : "", std::max(x, 0), std::max(y, 0),
                                     width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return nullptr;
    windows.push_back({w, proc});
    return w;
}

const char* WindowSystemError() { return SDL_GetError(); }

void DestroyGameWindow(WindowHandle window) {
    WindowProc proc = ProcOf(window);
    if (!proc) return;
    proc(window, MsgDestroy, 0, 0);
    std::erase_if(windows, [&](const LiveWindow& w) { return w.window == window; });
    // Messages still queued for it would reach a window that no longer exists.
    std::erase_if(queue, [&](const Message& m) { return m.window == window; });
    if (handMade.window == window) handMade.window = nullptr;
    SDL_DestroyWindow(window);
}

bool PeekMessage(Message* msg, bool remove) {
    if (!msg) return false;
    PumpEvents();
    if (!queue.empty()) {
        *msg = queue.front();
        if (remove) queue.pop_front();
        return true;
    }
    if (quitPosted) {
        *msg = {nullptr, MsgQuit, static_cast<std::uintptr_t>(quitCode), 0};
        if (remove) quitPosted = false;
        return true;
    }
    return false;
}

std::intptr_t DispatchMessage(const Message* msg) {
    if (!msg) return 0;
    WindowProc proc = ProcOf(msg->window);
    return proc ? proc(msg->window, msg->id, msg->wParam, msg->lParam) : 0;
}

void PostMessage(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                 std::intptr_t lParam) {
    queue.push_back({window, id, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
    quitPosted = true;
    quitCode = exitCode;
}

std::intptr_t DefaultWindowProc(WindowHandle window, std::uint32_t id, std::uintptr_t,
                                std::intptr_t) {
    if (id == MsgClose) DestroyGameWindow(window);
    return 0;
}

void ShowWindow(WindowHandle window) {
    if (!ProcOf(window)) return;
    SDL_ShowWindow(window);
    // Full screen asked for while hidden is carried out now.
    const Uint32 desktop = SDL_WINDOW_FULLSCREEN_DESKTOP;
    if ((SDL_GetWindowFlags(window) & desktop) == desktop) EnterFullScreen(window);
}

// Raising alone does not move the keyboard focus when no window manager runs, so the
// window also asks for it; the input devices follow the focus.
void SetForegroundWindow(WindowHandle window) {
    if (!ProcOf(window)) return;
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
}

void SetWindowTitle(WindowHandle window, const char* title) {
    if (ProcOf(window) && title) SDL_SetWindowTitle(window, title);
}

void GetDrawableSize(WindowHandle window, int* width, int* height) {
    int w = 0, h = 0;
    if (ProcOf(window)) SDL_GL_GetDrawableSize(window, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

bool GetDisplaySize(WindowHandle window, int* width, int* height) {
    if (!ProcOf(window)) return false;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) return false;
    if (width) *width = mode.w;
    if (height) *height = mode.h;
    return true;
}

void SetWindowSize(WindowHandle window, int width, int height) {
    if (!ProcOf(window) || width <= 0 || height <= 0) return;
    if (handMade.window == window) {
        handMade.width = width;
        handMade.height = height;
        return;
    }
    SDL_SetWindowSize(window, width, height);
}

bool SetFullScreen(WindowHandle window, bool fullScreen) {
    if (!ProcOf(window)) return false;
    if (!fullScreen) {
        if (handMade.window == window) {
            handMade.window = nullptr;
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, handMade.width, handMade.height);
            SDL_SetWindowPosition(window, handMade.x, handMade.y);
            return true;
        }
        return SDL_SetWindowFullscreen(window, 0) == 0;
    }
    if (handMade.window == window) return true;
    return EnterFullScreen(window);
}

// SDL's window system runs no loop of its own inside the game's: the game's loop goes on.
void SetModalLoopPass(std::function<void()>) {}

// The end of the session reaches the program as a termination signal, which SDL turns into
// closing the window: the game finishes its files as it does on Quit.
void SetSessionEndCall(std::function<void()>) {}
