// The shared device tests on real DirectInput devices: a window of ours in the foreground,
// the keyboard and mouse acquired, input sent with SendInput as the system's own. Needs a
// display (dinput_e2e.sh runs it under Wine on a virtual X server of its own).
#include <windows.h>

#include "tests/input/device_fixture.h"

namespace {

HWND window = nullptr;
HWND other = nullptr;  // a second window to take the foreground
std::vector<INPUT> pending;
bool shiftHeld = false;
bool capsLockOn = false;

void Pump()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

HWND MakeWindow(const char* title)
{
    return CreateWindowExA(0, "DInputDevices", title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320, 240, nullptr,
                           nullptr, GetModuleHandleA(nullptr), nullptr);
}

// False when the window does not get to the foreground within 5 s.
bool Foreground(HWND target)
{
    for (int i = 0; i < 500; ++i) {
        SetForegroundWindow(target);
        Pump();
        if (GetForegroundWindow() == target)
            return true;
        Sleep(10);
    }
    return false;
}

// Sends what is pending, gives DirectInput the time to take it, and takes the window's
// messages, so that the thread's key states follow.
void Deliver()
{
    if (!pending.empty()) {
        const UINT sent = SendInput(static_cast<UINT>(pending.size()), pending.data(), sizeof(INPUT));
        EXPECT_EQ(sent, pending.size());
        pending.clear();
        Sleep(50);
    }
    Pump();
}

// A key with the virtual key of its scan code, as a keyboard sends it.
void Send(KeyCode code, bool down)
{
    INPUT key{};
    key.type = INPUT_KEYBOARD;
    key.ki.wScan = static_cast<WORD>(code & 0x7F);
    key.ki.wVk = static_cast<WORD>(MapVirtualKeyA(key.ki.wScan, MAPVK_VSC_TO_VK_EX));
    key.ki.dwFlags = (code & 0x80 ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP);
    pending.push_back(key);
}

void SendMouse(DWORD flags, int dx, int dy, DWORD data)
{
    INPUT mouse{};
    mouse.type = INPUT_MOUSE;
    mouse.mi.dx = dx;
    mouse.mi.dy = dy;
    mouse.mi.mouseData = data;
    mouse.mi.dwFlags = flags;
    pending.push_back(mouse);
}

}  // namespace

void InputDevices::SetUpTestSuite()
{
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "DInputDevices";
    ASSERT_NE(RegisterClassA(&windowClass), 0);
    window = MakeWindow("dinput devices");
    other = MakeWindow("dinput devices, other");
}

void InputDevices::TearDownTestSuite()
{
    DestroyWindow(other);
    DestroyWindow(window);
}

void InputDevices::SetUp()
{
    ASSERT_NE(window, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Foreground(window));
    input = GetInterface();
    ASSERT_NE(input, nullptr);
    InputInitData data{GetModuleHandleA(nullptr), window};
    ASSERT_TRUE(input->Initialize(&data));
    ASSERT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
    Poll();
}

void InputDevices::TearDown()
{
    Modifiers(false, false);
    Deliver();
    input->SetDoublePressTime(300);
    EXPECT_TRUE(ReleaseInterface());
}

void InputDevices::Key(KeyCode code, bool down) { Send(code, down); }

void InputDevices::Motion(int dx, int dy) { SendMouse(MOUSEEVENTF_MOVE, dx, dy, 0); }

void InputDevices::Wheel(int notches) { SendMouse(MOUSEEVENTF_WHEEL, 0, 0, static_cast<DWORD>(notches * WHEEL_DELTA)); }

void InputDevices::Button(int index, bool down)
{
    static constexpr DWORD downFlags[] = {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_MIDDLEDOWN,
                                          MOUSEEVENTF_XDOWN, MOUSEEVENTF_XDOWN};
    static constexpr DWORD upFlags[] = {MOUSEEVENTF_LEFTUP, MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_MIDDLEUP,
                                        MOUSEEVENTF_XUP, MOUSEEVENTF_XUP};
    const DWORD sideButton = index == 3 ? XBUTTON1 : index == 4 ? XBUTTON2 : 0;
    SendMouse(down ? downFlags[index] : upFlags[index], 0, 0, sideButton);
}

// Shift is held or let go; Caps Lock is pressed once to turn it over.
void InputDevices::Modifiers(bool shift, bool capsLock)
{
    constexpr KeyCode leftShift = 42;
    constexpr KeyCode capsLockKey = 58;
    if (shift != shiftHeld)
        Send(leftShift, shift);
    if (capsLock != capsLockOn) {
        Send(capsLockKey, true);
        Send(capsLockKey, false);
    }
    shiftHeld = shift;
    capsLockOn = capsLock;
}

void InputDevices::Focus(bool ours)
{
    Deliver();
    EXPECT_TRUE(Foreground(ours ? window : other)) << (ours ? "our window" : "the other window");
}

void InputDevices::Pause(int milliseconds)
{
    Deliver();
    Sleep(static_cast<DWORD>(milliseconds));
}

int InputDevices::Poll()
{
    Deliver();
    return input->Poll();
}
