/*
 * Ties OpenGL to a game window through WGL. SetPixelFormat must succeed on the window's device
 * context before CreateGlContext and MakeCurrent can use it, and each failure leaves a reason with
 * RememberWindowSystemError.
 */
#include "platform/windows/win32.h"

#include "platform/glcontext.h"
#include "platform/windows/window_system.h"

namespace {

// The window handle is the HWND under a type of its own, so it converts back directly.
HWND Hwnd(WindowHandle window) { return reinterpret_cast<HWND>(window); }

// The class's device context: one per window class (CS_CLASSDC), the same at every call.
HDC DeviceContext(WindowHandle window) { return window ? GetDC(Hwnd(window)) : nullptr; }

using SwapIntervalProc = BOOL(WINAPI*)(int);

}  // namespace

bool SetPixelFormat(WindowHandle window, const PixelFormat& format) {
    HDC dc = DeviceContext(window);
    if (!dc) {
        RememberWindowSystemError("the window has no device context");
        return false;
    }
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (format.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = BYTE(format.colorBits);
    pfd.cAlphaBits = BYTE(format.alphaBits);
    pfd.cDepthBits = BYTE(format.depthBits);
    pfd.cStencilBits = BYTE(format.stencilBits);
    pfd.iLayerType = PFD_MAIN_PLANE;
    // ChoosePixelFormat returns the driver's closest match, so the bits set may differ from those
    // asked for; 0 means no format fits.
    const int chosen = ChoosePixelFormat(dc, &pfd);
    if (chosen == 0 || !SetPixelFormat(dc, chosen, &pfd)) {
        RememberWindowSystemError("no OpenGL pixel format can be set on the window");
        return false;
    }
    return true;
}

GlContext CreateGlContext(WindowHandle window) {
    HDC dc = DeviceContext(window);
    // Without a device context, no context is attempted and null is returned.
    HGLRC context = dc ? wglCreateContext(dc) : nullptr;
    if (!context) RememberWindowSystemError("no OpenGL context can be made");
    return context;
}

void DeleteGlContext(GlContext context) {
    if (!context) return;
    // A context current on this thread is released from it first.
    if (wglGetCurrentContext() == context) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(static_cast<HGLRC>(context));
}

bool MakeCurrent(WindowHandle window, GlContext context) {
    HDC dc = DeviceContext(window);
    if (!dc || !context || !wglMakeCurrent(dc, static_cast<HGLRC>(context))) {
        RememberWindowSystemError("the OpenGL context cannot be made current");
        return false;
    }
    // No waiting for the vertical retrace, where the driver lets the program choose.
    if (auto swapInterval = reinterpret_cast<SwapIntervalProc>(
            reinterpret_cast<void*>(wglGetProcAddress("wglSwapIntervalEXT"))))
        swapInterval(0);
    return true;
}

// OpenGL 1.1's own functions come from the system's library; wglGetProcAddress answers
// only for what lies beyond it.
void* GetGlProcAddress(const char* name) {
    if (!name) return nullptr;
    void* entry = reinterpret_cast<void*>(wglGetProcAddress(name));
    const auto bad = reinterpret_cast<std::intptr_t>(entry);
    // These small values are taken as no answer, and the name is looked up in the exports of
    // opengl32.dll instead.
    if (bad == 0 || bad == 1 || bad == 2 || bad == 3 || bad == -1)
        entry = reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("opengl32.dll"), name));
    return entry;
}

void SwapBuffers(WindowHandle window) {
    // The inner call takes an HDC, so it resolves to the system's SwapBuffers rather than to this
    // one.
    if (HDC dc = DeviceContext(window)) SwapBuffers(dc);
}
