/*
 * Implements the shared device fixture on SDL. Suite set-up starts SDL with the dummy video
 * driver, makes one window and attaches two virtual flight sticks. Each test then gets a fresh
 * interface initialised against that window, a pushed focus-gained event and one poll. The key,
 * mouse, wheel, button and focus helpers build SDL events tagged with the window's ID and push
 * them onto SDL's queue, so the plug-in sees them only at the next Poll. Tear-down resets shared
 * settings, releases the interface and flushes what the test left unread, so no event leaks into
 * the next test.
 */
#include "tests/input/sdl_fixture.h"

#include <string>

#include "platform/input/linux/key_codes.h"

SDL_Window* SdlFixture::window = nullptr;
SDL_Joystick* SdlFixture::stick = nullptr;
SDL_Joystick* SdlFixture::secondStick = nullptr;

void InputDevices::SetUpTestSuite()
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // Lets joystick events through although the dummy window holds no real input focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SdlFixture::window = SDL_CreateWindow("input devices", 0, 0, 64, 64, 0);
    ASSERT_NE(SdlFixture::window, nullptr) << SDL_GetError();

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_FLIGHT_STICK;
    desc.naxes = 3;
    desc.nbuttons = 4;
    desc.nhats = 1;
    desc.name = "Test Stick \xC3\xA9";  // with a non-ASCII letter
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    SdlFixture::stick = SDL_JoystickOpen(index);
    ASSERT_NE(SdlFixture::stick, nullptr) << SDL_GetError();

    // Static keeps the string alive for the whole run, so desc.name points at live memory whenever
    // it is read. The name is 4 UTF-8 bytes plus 300 'x', which is 302 UTF-16 units, longer than
    // the name buffer.
    static const std::string longName = "\xF0\x9F\x9A\x80" + std::string(300, 'x');
    desc.name = longName.c_str();
    const int second = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(second, 0) << SDL_GetError();
    SdlFixture::secondStick = SDL_JoystickOpen(second);
    ASSERT_NE(SdlFixture::secondStick, nullptr) << SDL_GetError();
}

void InputDevices::TearDownTestSuite()
{
    // Sticks close before the window, and everything closes before SDL_Quit.
    SDL_JoystickClose(SdlFixture::secondStick);
    SDL_JoystickClose(SdlFixture::stick);
    SDL_DestroyWindow(SdlFixture::window);
    SDL_Quit();
}

void InputDevices::SetUp()
{
    input = GetInterface();
    ASSERT_NE(input, nullptr);
    InputInitData data{nullptr, SdlFixture::window};
    ASSERT_TRUE(input->Initialize(&data));
    Focus(true);
    input->Poll();  // the first poll acquires what set-up could not
}

void InputDevices::TearDown()
{
    // SDL's modifier state is global and outlives the test, so it is cleared along with the
    // double-press time.
    input->SetDoublePressTime(300);
    SDL_SetModState(KMOD_NONE);
    EXPECT_TRUE(ReleaseInterface());
    // Drops the events a test pushed but never polled, so they cannot reach the next test's
    // interface.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void SdlFixture::ScancodeKey(SDL_Scancode scancode, bool down, Uint8 repeat)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(window);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat;
    e.key.keysym.scancode = scancode;
    // The keycode comes from the scancode under the current keymap, so the two fields agree.
    e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&e);
}

// The plug-in code is turned back into the SDL scancode that reports it.
void InputDevices::Key(KeyCode code, bool down) { SdlFixture::ScancodeKey(platform::ScancodeFromKeyCode(code), down); }

void InputDevices::Motion(int dx, int dy)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(SdlFixture::window);
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

void InputDevices::Wheel(int notches)
{
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = SDL_GetWindowID(SdlFixture::window);
    e.wheel.y = notches;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
}

void InputDevices::Button(int index, bool down)
{
    // The index follows the device order: 0 left, 1 right, 2 middle, 3 and 4 the side buttons.
    static constexpr Uint8 buttons[] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1,
                                        SDL_BUTTON_X2};
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(SdlFixture::window);
    e.button.button = buttons[index];
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&e);
}

void InputDevices::Modifiers(bool shift, bool capsLock)
{
    // The state is set whole: NumLock and any other modifier are cleared.
    SDL_SetModState(static_cast<SDL_Keymod>((shift ? KMOD_LSHIFT : 0) | (capsLock ? KMOD_CAPS : 0)));
}

void InputDevices::Focus(bool ours)
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(SdlFixture::window);
    e.window.event = ours ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

// This is a real wait, so that timings such as the double-press window actually pass.
void InputDevices::Pause(int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); }

int InputDevices::Poll() { return input->Poll(); }
