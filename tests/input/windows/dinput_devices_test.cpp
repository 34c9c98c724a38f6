// The plug-in on real DirectInput devices, fed by SendInput: a window of ours in the
// foreground, the keyboard and mouse acquired, input sent as the system's own. Needs a
// display (dinput_e2e.sh runs it under Wine on a virtual X server of its own).
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "input/input_subsystem.h"

namespace {

constexpr InputEvent Word(KeyCode code, std::uint32_t low) { return (static_cast<InputEvent>(code) << 16) | low; }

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

// Brings the window to the foreground; false when it does not get there within 5 s.
bool Foreground(HWND window)
{
    for (int i = 0; i < 500; ++i) {
        SetForegroundWindow(window);
        Pump();
        if (GetForegroundWindow() == window)
            return true;
        Sleep(10);
    }
    return false;
}

class DirectInputDevices : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = DefWindowProcA;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "DInputDevices";
        RegisterClassA(&windowClass);
        window = MakeWindow("dinput devices");
    }

    static void TearDownTestSuite() { DestroyWindow(window); }

    void SetUp() override
    {
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Foreground(window));
        input = GetInterface();
        ASSERT_NE(input, nullptr);
        InputInitData data{GetModuleHandleA(nullptr), window};
        ASSERT_TRUE(input->Initialize(&data));
        ASSERT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
        Poll();
    }

    void TearDown() override
    {
        input->SetDoublePressTime(300);
        EXPECT_TRUE(ReleaseInterface());
    }

    // Sends the inputs as the system's own, waits until DirectInput has them, and takes the
    // window's messages (so the thread's key states follow) before the next poll.
    static void Send(std::vector<INPUT> inputs)
    {
        ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
        Sleep(100);
        Pump();
    }

    // A key by its code (set-1 scan code, extended keys with 0x80 set), with the virtual
    // key of its scan code as a keyboard sends it: the thread's key states follow that.
    static INPUT Key(KeyCode code, bool down)
    {
        INPUT key{};
        key.type = INPUT_KEYBOARD;
        key.ki.wScan = static_cast<WORD>(code & 0x7F);
        key.ki.wVk = static_cast<WORD>(MapVirtualKeyA(key.ki.wScan, MAPVK_VSC_TO_VK_EX));
        key.ki.dwFlags = (code & 0x80 ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP);
        return key;
    }

    static INPUT Mouse(DWORD flags, int dx = 0, int dy = 0, DWORD data = 0)
    {
        INPUT mouse{};
        mouse.type = INPUT_MOUSE;
        mouse.mi.dx = dx;
        mouse.mi.dy = dy;
        mouse.mi.mouseData = data;
        mouse.mi.dwFlags = flags;
        return mouse;
    }

    int Poll()
    {
        Pump();
        return input->Poll();
    }

    // Pops every queued word, newest first.
    std::vector<InputEvent> Drain()
    {
        std::vector<InputEvent> words;
        for (InputEvent word = input->PopEvent(); word != 0; word = input->PopEvent())
            words.push_back(word);
        return words;
    }

    static HWND window;
    InputSubsystem* input = nullptr;
};

HWND DirectInputDevices::window = nullptr;

TEST_F(DirectInputDevices, KeyPressHoldReleaseAndDoublePress)
{
    Send({Key(17, true)});
    EXPECT_EQ(Poll(), 1);
    EXPECT_EQ(input->GetState(17), StateDown);  // a first press pairs with nothing
    EXPECT_EQ(Drain(), std::vector<InputEvent>{Word(17, StateDown)});
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(input->GetState(17), StateDown);  // held

    Send({Key(17, false)});
    Poll();
    EXPECT_EQ(input->GetState(17), 0);
    EXPECT_EQ(Drain(), std::vector<InputEvent>{Word(17, 0)});

    Send({Key(17, true), Key(17, false), Key(17, true)});
    Poll();
    EXPECT_EQ(input->GetState(17), StateDown | StateDoublePress);

    input->SetDoublePressTime(10);
    Send({Key(17, false)});
    Sleep(30);
    Send({Key(17, true)});
    Poll();
    EXPECT_EQ(input->GetState(17), StateDown);
    Send({Key(17, false)});
    Poll();
}

TEST_F(DirectInputDevices, MouseBeforeKeysInTheQueueAndDeltasLastOnePoll)
{
    Send({Key(30, true), Key(31, true), Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_MOVE, 5, -3),
          Mouse(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA)});
    EXPECT_EQ(Poll(), 6);
    EXPECT_EQ(input->mouseDeltaX, 5);
    EXPECT_EQ(input->mouseDeltaY, -3);
    EXPECT_EQ(input->mouseDeltaZ, 120);
    // The keys come out first, the newest first.
    const std::vector<InputEvent> words = Drain();
    ASSERT_EQ(words.size(), 6u);
    EXPECT_EQ(words[0], Word(31, StateDown));
    EXPECT_EQ(words[1], Word(30, StateDown));
    EXPECT_EQ(input->GetState(259), StateDown);
    EXPECT_EQ(input->GetState(257), 65533);  // -3 in 16 bits

    Send({Key(30, false), Key(31, false), Mouse(MOUSEEVENTF_LEFTUP)});
    Poll();
    EXPECT_EQ(input->mouseDeltaX, 0);
    EXPECT_EQ(input->mouseDeltaY, 0);
    EXPECT_EQ(input->GetState(257), 65533);  // an axis keeps its last motion
    EXPECT_EQ(input->GetState(259), 0);
}

TEST_F(DirectInputDevices, FourMouseButtonsInDeviceOrder)
{
    const struct {
        DWORD down;
        DWORD up;
        DWORD data;
        KeyCode code;
    } buttons[] = {
        {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, 0, 259},
        {MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP, 0, 260},
        {MOUSEEVENTF_MIDDLEDOWN, MOUSEEVENTF_MIDDLEUP, 0, 261},
        {MOUSEEVENTF_XDOWN, MOUSEEVENTF_XUP, XBUTTON1, 262},
    };
    for (const auto& b : buttons) {
        Send({Mouse(b.down, 0, 0, b.data)});
        Poll();
        EXPECT_EQ(input->GetState(b.code), StateDown) << b.code;
        Send({Mouse(b.up, 0, 0, b.data)});
        Poll();
        EXPECT_EQ(input->GetState(b.code), 0) << b.code;
    }
    Send({Mouse(MOUSEEVENTF_XDOWN, 0, 0, XBUTTON2)});  // the mouse format has four buttons
    EXPECT_EQ(Poll(), 0);
    Send({Mouse(MOUSEEVENTF_XUP, 0, 0, XBUTTON2)});
}

TEST_F(DirectInputDevices, FullQueueLeavesTheRestForTheNextPoll)
{
    std::vector<INPUT> inputs;
    for (int i = 0; i < 100; ++i)
        inputs.push_back(Mouse(MOUSEEVENTF_MOVE, 1, 0));
    for (int i = 0; i < 100; ++i) {
        inputs.push_back(Key(57, true));
        inputs.push_back(Key(57, false));
    }
    inputs.push_back(Key(57, true));
    Send(inputs);
    EXPECT_EQ(Poll(), 301);
    EXPECT_EQ(Drain().size(), 256u);
    EXPECT_EQ(input->mouseDeltaX, 100);
    EXPECT_EQ(input->GetState(57), 0);  // 156 key events read, the last a release

    EXPECT_EQ(Poll(), 45);
    EXPECT_EQ(Drain().size(), 45u);
    EXPECT_EQ(input->GetState(57), StateDown | StateDoublePress);
    Send({Key(57, false)});
    Poll();
}

TEST_F(DirectInputDevices, LastCharFollowsTheLayoutAndShift)
{
    constexpr KeyCode shift = 42;
    const struct {
        KeyCode key;
        bool shifted;
        char expected;
    } cases[] = {
        {30, false, 'a'}, {30, true, 'A'}, {2, false, '1'}, {2, true, '!'},
        {57, false, ' '}, {28, false, '\r'}, {59, false, 0},  // Space, Return, F1
    };
    // The translation reads the thread's key states at the poll: Shift is held through it.
    for (const auto& c : cases) {
        if (c.shifted)
            Send({Key(shift, true)});
        Send({Key(c.key, true), Key(c.key, false)});
        Poll();
        EXPECT_EQ(input->GetLastChar(), c.expected) << c.key << (c.shifted ? " with Shift" : "");
        if (c.shifted)
            Send({Key(shift, false)});
    }
    Poll();
    EXPECT_EQ(input->GetLastChar(), 0);  // no press in this poll

    Send({Key(48, true), Key(200, true), Key(200, false), Key(48, false)});  // B, then Up
    Poll();
    EXPECT_EQ(input->GetLastChar(), 0);  // a later key without a character clears it
}

TEST_F(DirectInputDevices, DevicesFollowTheForeground)
{
    Send({Key(32, true)});
    Poll();
    EXPECT_EQ(input->GetState(32), StateDown);

    HWND other = MakeWindow("dinput devices, other");
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(Foreground(other));
    Send({Key(32, false), Mouse(MOUSEEVENTF_MOVE, 4, 4)});  // not ours: another window is in front
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(input->GetState(32), StateDown);
    EXPECT_EQ(input->mouseDeltaX, 0);

    ASSERT_TRUE(Foreground(window));
    Poll();  // acquires again
    // The release made elsewhere is not told; the next press and release are.
    Send({Key(32, true)});
    Poll();
    EXPECT_EQ(input->GetState(32) & StateDown, StateDown);
    Send({Key(32, false)});
    Poll();
    EXPECT_EQ(input->GetState(32), 0);
    DestroyWindow(other);
}

}  // namespace
