#include "sdl_fixture.h"

#include <string>

SDL_Window* InputDevices::window = nullptr;
SDL_Joystick* InputDevices::stick = nullptr;
SDL_Joystick* InputDevices::secondStick = nullptr;

void InputDevices::SetUpTestSuite()
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    window = SDL_CreateWindow("input devices", 0, 0, 64, 64, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 3;
    desc.nbuttons = 4;
    desc.nhats = 1;
    desc.name = "Test Stick \xC3\xA9";  // with a non-ASCII letter
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr) << SDL_GetError();

    // A second controller whose name does not fit the name buffer.
    static const std::string longName = "\xF0\x9F\x9A\x80" + std::string(300, 'x');
    desc.name = longName.c_str();
    const int second = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(second, 0) << SDL_GetError();
    secondStick = SDL_JoystickOpen(second);
    ASSERT_NE(secondStick, nullptr) << SDL_GetError();
}

void InputDevices::TearDownTestSuite()
{
    SDL_JoystickClose(secondStick);
    SDL_JoystickClose(stick);
    SDL_DestroyWindow(window);
    SDL_Quit();
}

void InputDevices::SetUp()
{
    input = GetInterface();
    ASSERT_NE(input, nullptr);
    InputInitData data{nullptr, window};
    ASSERT_TRUE(input->Initialize(&data));
    Focus(true);
    input->Poll();  // the first poll acquires what set-up could not
}

void InputDevices::TearDown()
{
    input->SetDoublePressTime(300);
    SDL_SetModState(KMOD_NONE);
    EXPECT_TRUE(ReleaseInterface());
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void InputDevices::Focus(bool gained)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

void InputDevices::Key(SDL_Scancode scancode, bool down, Uint8 repeat)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

void InputDevices::Motion(int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window);
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void InputDevices::Wheel(int notches)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(window);
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void InputDevices::Button(Uint8 button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window);
    e.button.button = button;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

std::vector<InputEvent> InputDevices::Drain()
{
    std::vector<InputEvent> words;
    for (InputEvent word = input->PopEvent(); word != 0; word = input->PopEvent())
        words.push_back(word);
    return words;
}
