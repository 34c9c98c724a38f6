// Real input through DirectInput, end to end: a window like the game's, the plug-in loaded
// through its import library and polled every 10 ms as the game polls it, while
// dinput_e2e.sh presses keys, moves the mouse and clicks with xdotool.
//
// Prints "ready" once its window is in the foreground with the plug-in set up, then a line
// for each thing it reads, and ends with status 0 when W, A, S, D, Space and Escape came
// as presses and releases of their key codes in that order (W giving the character 'w',
// and 'W' when pressed again with Shift held), the mouse motion after them came whole as
// 30 right and 20 up, and the first button came down and up; status 1 with what was
// missing after 30 s.
//
// With the argument "leave" it ends with exit(2) once ready, without releasing the plug-in:
// a process that ends while the plug-in holds acquired devices must still end, with its
// status.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "input/input_subsystem.h"

namespace {

constexpr KeyCode keys[] = {17, 30, 31, 32, 57, 1};  // W A S D Space Escape
constexpr KeyCode leftShift = 42;
constexpr KeyCode firstButton = 259;
constexpr int motionX = 30;
constexpr int motionY = -20;
constexpr ULONGLONG waitMs = 30000;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void PumpMessages()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void Say(const char* format, auto... values)
{
    std::printf(format, values...);
    std::printf("\n");
    std::fflush(stdout);
}

InputEvent Press(KeyCode code) { return (static_cast<InputEvent>(code) << 16) | StateDown; }
InputEvent Release(KeyCode code) { return static_cast<InputEvent>(code) << 16; }

struct Seen {
    std::vector<InputEvent> keyWords;  // oldest first
    char charOfW = 0;
    char charOfShiftW = 0;
    bool shiftDown = false;
    long sumX = 0;
    long sumY = 0;
    bool buttonDown = false;
    bool buttonUp = false;

    bool KeysComplete() const
    {
        std::size_t next = 0;
        for (InputEvent word : keyWords) {
            const std::size_t key = next / 2;
            if (key < std::size(keys) && word == (next % 2 == 0 ? Press(keys[key]) : Release(keys[key])))
                ++next;
        }
        return next == 2 * std::size(keys);
    }

    bool Complete() const
    {
        return KeysComplete() && charOfW == 'w' && charOfShiftW == 'W' && sumX == motionX && sumY == motionY &&
               buttonDown && buttonUp;
    }
};

// One tick's poll: the words of this poll come off the queue newest first.
void PollOnce(InputSubsystem& input, Seen& seen)
{
    input.Poll();
    if (seen.KeysComplete()) {
        seen.sumX += input.mouseDeltaX;
        seen.sumY += input.mouseDeltaY;
    }
    if (input.mouseDeltaX != 0 || input.mouseDeltaY != 0)
        Say("motion %d %d", input.mouseDeltaX, input.mouseDeltaY);
    std::vector<InputEvent> words;
    for (InputEvent word = input.PopEvent(); word != 0; word = input.PopEvent())
        words.insert(words.begin(), word);
    for (InputEvent word : words) {
        const auto code = static_cast<KeyCode>(word >> 16);
        if (code == firstButton) {
            (word & StateDown ? seen.buttonDown : seen.buttonUp) = true;
            Say("button %s", word & StateDown ? "down" : "up");
        } else if (code < 256) {
            seen.keyWords.push_back(word);
            Say("key %d %s", code, word & StateDown ? "down" : "up");
            if (code == leftShift)
                seen.shiftDown = (word & StateDown) != 0;
            if (word == Press(keys[0]))
                (seen.shiftDown ? seen.charOfShiftW : seen.charOfW) = input.GetLastChar();
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const bool leave = argc > 1 && std::strcmp(argv[1], "leave") == 0;
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = ProbeProc;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "DInputProbe";
    if (RegisterClassA(&windowClass) == 0) {
        Say("cannot register the window class");
        return 1;
    }
    HWND window = CreateWindowExA(0, "DInputProbe", "dinput e2e probe", WS_OVERLAPPEDWINDOW, 100, 100, 320, 240,
                                  nullptr, nullptr, instance, nullptr);
    if (window == nullptr) {
        Say("cannot create the window");
        return 1;
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    PumpMessages();

    InputSubsystem* input = GetInterface();
    InputInitData data{instance, window};
    if (input == nullptr || !input->Initialize(&data)) {
        Say("the plug-in did not start");
        return 1;
    }
    if ((input->deviceFlags & (HasKeyboard | HasMouse)) != (HasKeyboard | HasMouse)) {
        Say("devices set up: %d, no keyboard or mouse", input->deviceFlags);
        return 1;
    }

    Seen seen;
    const ULONGLONG start = GetTickCount64();
    bool ready = false;
    while (!seen.Complete() && GetTickCount64() - start < waitMs) {
        PumpMessages();
        PollOnce(*input, seen);
        // The devices acquire themselves in the first polls after the window comes to the
        // foreground.
        if (!ready && GetForegroundWindow() == window) {
            for (int i = 0; i < 5; ++i) {
                Sleep(10);
                PumpMessages();
                PollOnce(*input, seen);
            }
            ready = true;
            Say("ready");
            if (leave)
                std::exit(2);
        }
        Sleep(10);
    }

    const bool complete = seen.Complete();
    if (!complete) {
        Say("missing:%s%s%s%s%s%s", ready ? "" : " foreground", seen.KeysComplete() ? "" : " keys in order",
            seen.charOfW == 'w' ? "" : " character w", seen.charOfShiftW == 'W' ? "" : " character W",
            seen.sumX == motionX && seen.sumY == motionY ? "" : " motion",
            seen.buttonDown && seen.buttonUp ? "" : " button");
        Say("characters of W: %d, %d with Shift; motion %ld %ld", seen.charOfW, seen.charOfShiftW, seen.sumX,
            seen.sumY);
    }
    const bool released = ReleaseInterface();
    if (!released)
        Say("the plug-in kept a reference");
    DestroyWindow(window);
    PumpMessages();
    if (complete && released)
        Say("passed");
    return complete && released ? 0 : 1;
}
