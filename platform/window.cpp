#include "platform/window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

struct WindowClass {
    std::string name;
    WindowProc proc;
};

struct LiveWindow {
    WindowHandle window;
    WindowProc proc;
};

std::vector<WindowClass> classes;
std::vector<LiveWindow> windows;
std::deque<Message> queue;
bool quitPosted = false;
int quitCode = 0;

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
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        SDL_SetError("no display can be opened (DISPLAY is \"%s\")", display);
    else
        SDL_SetError("no display can be opened (DISPLAY is not set)");
    return false;
}

}  // namespace

void RegisterWindowClass(const char* name, WindowProc proc) {
    if (!name || !proc) return;
    for (WindowClass& c : classes) {
        if (c.name == name) {
            c.proc = proc;
            return;
        }
    }
    classes.push_back({name, proc});
}

void UnregisterWindowClass(const char* name) {
    if (!name) return;
    std::erase_if(classes, [&](const WindowClass& c) { return c.name == name; });
}

WindowHandle CreateGameWindow(const char* className, const char* title, int x, int y,
                              int width, int height) {
    if (!className) return nullptr;
    auto c = std::find_if(classes.begin(), classes.end(),
                          [&](const WindowClass& k) { return k.name == className; });
    if (c == classes.end()) {
        SDL_SetError("no window class named %s", className);
        return nullptr;
    }
    if (!StartVideo()) return nullptr;
    SDL_Window* w = SDL_CreateWindow(title ? title : "", std::max(x, 0), std::max(y, 0),
                                     width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!w) return nullptr;
    windows.push_back({w, c->proc});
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
    if (ProcOf(window)) SDL_ShowWindow(window);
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
