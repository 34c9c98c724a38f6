// Real X input end to end: a window on the X server, the plug-in reading it, and xdotool
// pressing keys, moving the mouse and pressing its first button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "input/input_subsystem.h"

namespace {

class RealInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (std::getenv("DISPLAY") == nullptr || std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "needs an X display and xdotool";
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        window = SDL_CreateWindow("xinput e2e", 100, 100, 320, 240, SDL_WINDOW_SHOWN);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        Xdo("mousemove 260 220");  // the pointer inside the window
        SDL_RaiseWindow(window);
        for (int i = 0; i < 200 && (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) == 0; ++i) {
            SDL_SetWindowInputFocus(window);
            Tick();
        }
        ASSERT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS, 0u) << "the window never got focus";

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
            SDL_DestroyWindow(window);
        SDL_Quit();
    }

    static void Xdo(const std::string& command)
    {
        ASSERT_EQ(std::system(("xdotool " + command).c_str()), 0) << command;
    }

    // One pass of a game loop: the window's own event pump, then the plug-in's poll.
    void Tick()
    {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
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

    SDL_Window* window = nullptr;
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
