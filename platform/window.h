#pragma once

#include <cstdint>
#include <functional>

// The game window and its message loop: window classes with a window procedure, one
// queue of messages, peek and dispatch, a default procedure, and the quit message. The
// window handle is the system's own (the input plug-in receives it as is): on Linux the
// SDL window, on Windows the HWND, as a type of its own so that this header and the
// system's can be read together. On Windows the message ids are the system's.
#if defined(_WIN32)
struct GameWindow;
using WindowHandle = GameWindow*;

enum MessageId : std::uint32_t {
    MsgNone = 0x0000,
    MsgActivate = 0x0006,
    MsgClose = 0x0010,
    MsgDestroy = 0x0002,
    MsgQuit = 0x0012,
    MsgSize = 0x0005,
};
#else
struct SDL_Window;
using WindowHandle = SDL_Window*;

enum MessageId : std::uint32_t {
    MsgNone = 0,
    MsgActivate = 1,
    MsgClose = 2,
    MsgDestroy = 3,
    MsgQuit = 4,
    MsgSize = 5,
};
#endif
// MsgActivate: wParam 1 when the window gains input focus, 0 when it loses it.
// MsgClose: the user asked to close the window (or the process to end).
// MsgDestroy: the window is being destroyed.
// MsgQuit: the message loop should end; wParam holds the exit code.
// MsgSize: the drawable changed size: wParam width, lParam height in pixels.

struct Message {
    WindowHandle window = nullptr;
    std::uint32_t id = MsgNone;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

using WindowProc = std::intptr_t (*)(WindowHandle window, std::uint32_t id,
                                     std::uintptr_t wParam, std::intptr_t lParam);

// Window classes: a name bound to a window procedure. Registering a name again replaces
// its procedure.
void RegisterWindowClass(const char* name, WindowProc proc);
// Forgets the class. The video system stays up until the process ends, with the OpenGL
// context that lives as long.
void UnregisterWindowClass(const char* name);

// Creates a hidden OpenGL-capable window of the registered class with a client area of
// width x height; null when the class is unknown or the window cannot be made. The
// position is that of the outer frame on systems that draw one; a negative coordinate is
// taken as 0 so that the whole client area stays on screen.
WindowHandle CreateGameWindow(const char* className, const char* title, int x, int y,
                              int width, int height);
// Why the latest window or OpenGL context call failed, in the window system's words.
const char* WindowSystemError();
// Sends MsgDestroy to the window's procedure, then destroys the window.
void DestroyGameWindow(WindowHandle window);

// Takes the next message, pumping the system's events first. The quit message comes only
// when nothing else is queued. With remove false the message stays queued. False when
// there is nothing.
bool PeekMessage(Message* msg, bool remove);
// Calls the procedure of the message's window; 0 for messages without a live window.
std::intptr_t DispatchMessage(const Message* msg);
// Queues a message for a window's procedure.
void PostMessage(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                 std::intptr_t lParam);
// Asks the message loop to end with the given exit code. On Windows this is the
// system's own function, which does just that.
#if defined(_WIN32)
extern "C" __declspec(dllimport) void __stdcall PostQuitMessage(int exitCode);
#else
void PostQuitMessage(int exitCode);
#endif

// The window system may run a loop of its own inside message dispatch: on Windows while a
// window is dragged or resized, or its window menu is open. The game goes on meanwhile:
// `pass` is what the game's loop runs between messages (ticks with their network traffic,
// a frame), and during such a loop the window layer calls it itself every few
// milliseconds. Empty: nothing is called. Linux's window system runs no such loop.
void SetModalLoopPass(std::function<void()> pass);

// The person's session ends (logging off, shutting down) while the game runs: the system
// may end the process as soon as `finish` returns, so it finishes every file being
// written. Called at most once, on the loop's thread. Empty: nothing is called. On Linux
// the session's end closes the window, as Ctrl-C does.
void SetSessionEndCall(std::function<void()> finish);

// What a window procedure passes on: closing destroys the window; everything else is
// accepted as it is.
std::intptr_t DefaultWindowProc(WindowHandle window, std::uint32_t id, std::uintptr_t wParam,
                                std::intptr_t lParam);

void ShowWindow(WindowHandle window);
void SetForegroundWindow(WindowHandle window);
void SetWindowTitle(WindowHandle window, const char* title);

// The window's drawable (the picture OpenGL draws into) in pixels.
void GetDrawableSize(WindowHandle window, int* width, int* height);
// The desktop size of the display the window is on; false when it cannot be told.
bool GetDisplaySize(WindowHandle window, int* width, int* height);
// The client area's size while the window is not full screen; in full screen it is kept
// for the return to the window.
void SetWindowSize(WindowHandle window, int width, int height);
// Full screen at the desktop's size on the window's display, or back to the window;
// false when the system refuses.
bool SetFullScreen(WindowHandle window, bool fullScreen);
