#include <climits>
#include <string>

#include "sdl_fixture.h"

namespace {

constexpr InputEvent Word(KeyCode code, std::uint32_t low) { return (static_cast<InputEvent>(code) << 16) | low; }

}  // namespace

TEST_F(InputDevices, InitializeSetsUpEveryDevice)
{
    EXPECT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
    EXPECT_EQ(std::u16string(input->GetControllerName(0, 0)), u"Test Stick \u00E9");
    // Cut to the buffer: 259 units and the terminator, the leading surrogate pair whole.
    const std::u16string cut = input->GetControllerName(0, 1);
    EXPECT_EQ(cut, u"\U0001F680" + std::u16string(257, u'x'));
    for (int none : {2, 32, -1, INT_MAX})
        EXPECT_EQ(std::u16string(input->GetControllerName(0, none)), u"") << none;
    for (KeyCode outside : {-1, 1696, INT_MIN, INT_MAX})
        EXPECT_EQ(input->GetState(outside), 0) << outside;

    // Initialising again starts over instead of adding the controllers a second time.
    InputInitData data{nullptr, window};
    ASSERT_TRUE(input->Initialize(&data));
    EXPECT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
    EXPECT_EQ(std::u16string(input->GetControllerName(0, 0)), u"Test Stick \u00E9");
    EXPECT_EQ(std::u16string(input->GetControllerName(0, 2)), u"");
}

TEST_F(InputDevices, KeyPressHoldReleaseAndDoublePress)
{
    Key(SDL_SCANCODE_W, true);
    EXPECT_EQ(input->Poll(), 1);
    EXPECT_EQ(input->GetState(17), StateDown);  // a first press pairs with nothing
    EXPECT_EQ(Drain(), std::vector<InputEvent>{Word(17, StateDown)});

    Key(SDL_SCANCODE_W, true, 1);  // auto-repeat is no event
    EXPECT_EQ(input->Poll(), 0);
    EXPECT_EQ(input->GetState(17), StateDown);

    Key(SDL_SCANCODE_W, false);
    input->Poll();
    EXPECT_EQ(input->GetState(17), 0);
    EXPECT_EQ(Drain(), std::vector<InputEvent>{Word(17, 0)});

    Key(SDL_SCANCODE_W, true);
    input->Poll();
    EXPECT_EQ(input->GetState(17), StateDown | StateDoublePress);

    input->SetDoublePressTime(10);
    Key(SDL_SCANCODE_W, false);
    SDL_Delay(30);
    Key(SDL_SCANCODE_W, true);
    input->Poll();
    EXPECT_EQ(input->GetState(17), StateDown);

    input->SetDoublePressTime(-1);  // a negative interval pairs no presses
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_W, true);
    input->Poll();
    EXPECT_EQ(input->GetState(17), StateDown);
}

TEST_F(InputDevices, EventsComeOutNewestFirst)
{
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_S, true);
    Button(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(input->Poll(), 3);
    // Mouse before keyboard in the queue, so the keys come out first.
    EXPECT_EQ(Drain(), (std::vector<InputEvent>{Word(31, StateDown), Word(30, StateDown), Word(259, StateDown)}));
    EXPECT_EQ(input->PopEvent(), 0u);
    input->Poll();
    EXPECT_EQ(input->PopEvent(), 0u);  // the queue lives for one poll
    EXPECT_EQ(input->GetState(30), StateDown);
}

TEST_F(InputDevices, MouseDeltasLastOnePollAxisStatesStay)
{
    Motion(5, -3);
    Motion(2, 0);
    Wheel(1);
    EXPECT_EQ(input->Poll(), 4);
    EXPECT_EQ(input->mouseDeltaX, 7);
    EXPECT_EQ(input->mouseDeltaY, -3);
    EXPECT_EQ(input->mouseDeltaZ, 120);
    EXPECT_EQ(input->GetState(256), 2);
    EXPECT_EQ(input->GetState(257), 65533);  // -3 in 16 bits
    EXPECT_EQ(input->GetState(258), 120);

    EXPECT_EQ(input->Poll(), 0);
    EXPECT_EQ(input->mouseDeltaX, 0);
    EXPECT_EQ(input->mouseDeltaY, 0);
    EXPECT_EQ(input->mouseDeltaZ, 0);
    EXPECT_EQ(input->GetState(256), 2);
    EXPECT_EQ(input->GetState(257), 65533);
}

TEST_F(InputDevices, MouseButtonsInDeviceOrder)
{
    const struct {
        Uint8 button;
        KeyCode code;
    } cases[] = {{SDL_BUTTON_LEFT, 259}, {SDL_BUTTON_RIGHT, 260}, {SDL_BUTTON_MIDDLE, 261}, {SDL_BUTTON_X1, 262}};
    for (const auto& c : cases) {
        Button(c.button, true);
        input->Poll();
        EXPECT_EQ(input->GetState(c.code), StateDown) << c.code;
        Button(c.button, false);
        input->Poll();
        EXPECT_EQ(input->GetState(c.code), 0) << c.code;
    }
    Button(SDL_BUTTON_X2, true);  // the mouse format has four buttons
    EXPECT_EQ(input->Poll(), 0);
    EXPECT_EQ(input->GetState(263), 0);
}

TEST_F(InputDevices, FullQueueLeavesTheRestForTheNextPoll)
{
    for (int i = 0; i < 100; ++i)
        Motion(1, 0);
    for (int i = 0; i < 100; ++i) {
        Key(SDL_SCANCODE_SPACE, true);
        Key(SDL_SCANCODE_SPACE, false);
    }
    Key(SDL_SCANCODE_SPACE, true);
    EXPECT_EQ(input->Poll(), 301);
    EXPECT_EQ(Drain().size(), 256u);
    EXPECT_EQ(input->mouseDeltaX, 100);
    EXPECT_EQ(input->GetState(57), 0);  // 156 key events read, the last a release

    EXPECT_EQ(input->Poll(), 45);
    EXPECT_EQ(Drain().size(), 45u);
    EXPECT_EQ(input->GetState(57), StateDown | StateDoublePress);
}

TEST_F(InputDevices, AcquisitionFollowsWindowFocus)
{
    Key(SDL_SCANCODE_D, true);
    input->Poll();
    Focus(false);
    Key(SDL_SCANCODE_D, false);  // not seen: the window has no focus
    Motion(4, 4);
    EXPECT_EQ(input->Poll(), 0);
    EXPECT_EQ(input->GetState(32), StateDown);
    EXPECT_EQ(input->mouseDeltaX, 0);

    Focus(true);
    input->Poll();
    Key(SDL_SCANCODE_D, false);
    input->Poll();
    EXPECT_EQ(input->GetState(32), 0);
}

TEST_F(InputDevices, LastCharFollowsLayoutShiftAndCapsLock)
{
    const struct {
        SDL_Scancode key;
        int mods;
        char expected;
    } cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, 'a'},
        {SDL_SCANCODE_A, KMOD_LSHIFT, 'A'},
        {SDL_SCANCODE_A, KMOD_CAPS, 'A'},
        {SDL_SCANCODE_A, KMOD_RSHIFT | KMOD_CAPS, 'a'},
        {SDL_SCANCODE_1, KMOD_NONE, '1'},
        {SDL_SCANCODE_1, KMOD_LSHIFT, '!'},
        {SDL_SCANCODE_1, KMOD_CAPS, '1'},
        {SDL_SCANCODE_SLASH, KMOD_LSHIFT, '?'},
        {SDL_SCANCODE_SPACE, KMOD_NONE, ' '},
        {SDL_SCANCODE_RETURN, KMOD_NONE, '\r'},
        {SDL_SCANCODE_KP_7, KMOD_NUM, '7'},
        {SDL_SCANCODE_KP_7, KMOD_NONE, 0},
        {SDL_SCANCODE_F1, KMOD_NONE, 0},
    };
    for (const auto& c : cases) {
        SDL_SetModState(static_cast<SDL_Keymod>(c.mods));
        Key(c.key, true);
        Key(c.key, false);
        input->Poll();
        EXPECT_EQ(input->GetLastChar(), c.expected) << SDL_GetScancodeName(c.key) << " mods " << c.mods;
    }
    SDL_SetModState(KMOD_NONE);
    input->Poll();
    EXPECT_EQ(input->GetLastChar(), 0);  // no press in this poll

    Key(SDL_SCANCODE_B, true);
    Key(SDL_SCANCODE_UP, true);  // a later key without a character clears it
    input->Poll();
    EXPECT_EQ(input->GetLastChar(), 0);
}

TEST_F(InputDevices, ControllerAxesButtonsAndHat)
{
    constexpr KeyCode first = 276;
    SDL_JoystickSetVirtualAxis(stick, 0, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(stick, 1, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(stick, 2, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHT);
    SDL_PumpEvents();
    EXPECT_GE(input->Poll(), 4);
    EXPECT_EQ(input->GetState(first + 0), 64536);  // -1000 in 16 bits
    EXPECT_EQ(input->GetState(first + 1), 1000);
    EXPECT_EQ(input->GetState(first + 12 + 2), StateDown);
    EXPECT_EQ(input->GetState(first + 8), 9000);  // first hat, hundredths of degrees

    SDL_JoystickSetVirtualButton(stick, 2, SDL_RELEASED);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_CENTERED);
    SDL_JoystickSetVirtualAxis(stick, 0, 0);
    SDL_PumpEvents();
    input->Poll();
    EXPECT_EQ(input->GetState(first + 12 + 2), 0);
    EXPECT_EQ(input->GetState(first + 8), 0xFFFF);
    EXPECT_EQ(input->GetState(first + 0), 0);
    EXPECT_EQ(input->GetState(first + 1), 1000);
}

TEST_F(InputDevices, AnIdleControllerDoesNotHoldUpTheNext)
{
    constexpr KeyCode secondFirst = 276 + 44;
    SDL_PumpEvents();
    input->Poll();
    SDL_JoystickSetVirtualButton(secondStick, 0, SDL_PRESSED);
    SDL_PumpEvents();
    input->Poll();
    EXPECT_EQ(input->GetState(secondFirst + 12), StateDown);
    SDL_JoystickSetVirtualButton(secondStick, 0, SDL_RELEASED);
    SDL_PumpEvents();
    input->Poll();
    EXPECT_EQ(input->GetState(secondFirst + 12), 0);
}

// The names stand at the codes the devices report for the keys they name.
TEST_F(InputDevices, KeyNamesMatchTheCodesKeysReport)
{
    const struct {
        SDL_Scancode key;
        KeyCode code;
        const char* name;
    } keys[] = {
        {SDL_SCANCODE_W, 17, "W"}, {SDL_SCANCODE_SPACE, 57, "Space"}, {SDL_SCANCODE_ESCAPE, 1, "Escape"},
        {SDL_SCANCODE_F, 33, "F"}, {SDL_SCANCODE_KP_PERIOD, 83, "NumpadComma"}, {SDL_SCANCODE_F11, 87, "F11"},
    };
    for (const auto& k : keys) {
        Key(k.key, true);
        Key(k.key, false);
        input->Poll();
        EXPECT_EQ(input->GetState(k.code), 0) << k.name;
        const std::vector<InputEvent> words = Drain();
        ASSERT_EQ(words.size(), 2u) << k.name;
        const KeyCode reported = static_cast<KeyCode>(words.back() >> 16);  // the press
        EXPECT_EQ(reported, k.code) << k.name;
        ASSERT_NE(input->NameFromCode(reported), nullptr) << k.name;
        EXPECT_STREQ(input->NameFromCode(reported), k.name);
        EXPECT_EQ(input->CodeFromName(k.name), k.code);
    }
}

TEST(InputInterface, ReleaseAfterTheGameShutSdlDown)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("late release", 0, 0, 64, 64, 0);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.naxes = 2;
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();

    InputSubsystem* input = GetInterface();
    InputInitData data{nullptr, window};
    ASSERT_TRUE(input->Initialize(&data));
    EXPECT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
    SDL_DestroyWindow(window);
    SDL_Quit();
    EXPECT_TRUE(ReleaseInterface());  // the devices go without touching SDL's freed state
}
