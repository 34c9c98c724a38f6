// Real X input end to end: the game's kind of window on the X server, the plug-in reading it, and xdotool
// pressing keys, moving the mouse and pressing its first button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "input/input_subsystem.h"
#include "platform/window.h"

namespace {

bool activated = false;

std::intptr_t ProbeProc(WindowHandle window, std::uint32_t id, std::uintptr_t wParam, std::intptr_t lParam)
{
    if (id == MsgActivate)
        activated = wParam != 0;
    return DefaultWindowProc(window, id, wParam, lParam);
}

class RealInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "needs an X display and xdotool";
        RegisterWindowClass("InputProbe", ProbeProc);
        window = CreateGameWindow("InputProbe", "xinput e2e probe", 100, 100, 320, 240);
        ASSERT_NE(window, nullptr);
        ShowWindow(window);
        SetForegroundWindow(window);
        Tick();
        // Without a window manager the window gets the keyboard focus from xdotool.
        Xdo("search --sync --name '^xinput e2e probe$' windowfocus --sync");
        Xdo("mousemove 260 220");  // the pointer inside the window
        ASSERT_TRUE(TickUntil([] { return activated; })) << "the window never got focus";

        input = GetInterface();
        ASSERT_NE(input, nullptr);
        InputInitData data{nullptr, window};
        ASSERT_TRUE(input->Initialize(&data));
        ASSERT_EQ(input->deviceFlags & (HasKeyboard | HasMouse), HasKeyboard | HasMouse);
        Tick();
    }

    void TearDown() override
    {
        if (input != nullptr) {
            EXPECT_TRUE(ReleaseInterface());
        }
        if (window != nullptr)
            DestroyGameWindow(window);
        // The class stays registered so the video system stays up until the process ends:
        // Mesa's software driver leaks a block when the display closes, and once the driver
        // is unloaded the leak checker cannot tell that block from one of ours.
    }

    static void Xdo(const std::string& command)
    {
        ASSERT_EQ(std::system(("xdotool " + command).c_str()), 0) << command;
    }

    // One pass of a game loop: the window's messages, then the plug-in's poll.
    void Tick()
    {
        Message message;
        while (PeekMessage(&message, true))
            DispatchMessage(&message);
        if (input != nullptr) {
            input->Poll();
            sumX += input->mouseDeltaX;
            sumY += input->mouseDeltaY;
        }
        SDL_Delay(10);
    }

    // Ticks until the condition holds (or about two seconds have passed).
    template <typename Condition>
    bool TickUntil(Condition condition)
    {
        for (int i = 0; i < 200; ++i) {
            Tick();
            if (condition())
                return true;
        }
        return false;
    }

    WindowHandle window = nullptr;
    InputSubsystem* input = nullptr;
    long sumX = 0;
    long sumY = 0;
};

TEST_F(RealInput, KeysMouseMotionAndButtonReachThePlugIn)
{
    Xdo("keydown w");
    EXPECT_TRUE(TickUntil([&] { return input->GetState(17) == StateDown; }));
    for (int i = 0; i < 5; ++i)
        Tick();
    EXPECT_EQ(input->GetState(17), StateDown) << "held keys stay down";
    Xdo("keyup w");
    EXPECT_TRUE(TickUntil([&] { return input->GetState(17) == 0; }));

    sumX = sumY = 0;
    Xdo("mousemove_relative -- 30 -20");  // right and up
    EXPECT_TRUE(TickUntil([&] { return sumX >= 30 && sumY <= -20; })) << sumX << ", " << sumY;
    EXPECT_EQ(sumX, 30);
    EXPECT_EQ(sumY, -20);  // up is away from the user: negative

    Xdo("mousedown 1");
    EXPECT_TRUE(TickUntil([&] { return input->GetState(259) == StateDown; }));
    Xdo("mouseup 1");
    EXPECT_TRUE(TickUntil([&] { return input->GetState(259) == 0; }));
}

}  // namespace
