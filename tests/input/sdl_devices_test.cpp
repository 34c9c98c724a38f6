// The SDL devices beyond what every system shares: game controllers, auto-repeat, the
// keypad, keys by SDL scancode, and SDL shut down before the plug-in lets go.
#include <climits>
#include <string>

#include "tests/input/sdl_fixture.h"

// Initialising again without a release is expected to leave the same device flags and names, and
// index 2 must still be empty: a second Initialize that appended would put the first controller's
// name there.
TEST_F(InputDevices, InitializeSetsUpEveryDevice)
{
    EXPECT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
    EXPECT_EQ(std::u16string(input->GetControllerName(0, 0)), u"Test Stick \u00E9");
    // Cut to the buffer: 259 units and the terminator, the leading surrogate pair whole.
    const std::u16string cut = input->GetControllerName(0, 1);
    EXPECT_EQ(cut, u"\U0001F680" + std::u16string(257, u'x'));
    // Two controllers are attached, so index 2 and beyond, and negative indices, give an empty
    // name.
    for (int none : {2, 32, -1, INT_MAX})
        EXPECT_EQ(std::u16string(input->GetControllerName(0, none)), u"") << none;
    // Codes outside the device table, from -1 to the int extremes, read as 0.
    for (KeyCode outside : {-1, 1696, INT_MIN, INT_MAX})
        EXPECT_EQ(input->GetState(outside), 0) << outside;

    // Initialising again starts over instead of adding the controllers a second time.
    InputInitData data{nullptr, SdlFixture::window};
    ASSERT_TRUE(input->Initialize(&data));
    EXPECT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
    EXPECT_EQ(std::u16string(input->GetControllerName(0, 0)), u"Test Stick \u00E9");
    EXPECT_EQ(std::u16string(input->GetControllerName(0, 2)), u"");
}

TEST_F(InputDevices, AutoRepeatIsNoEvent)
{
    // The first press is polled so that the repeat lands on a key that is already down; the repeat
    // must add no event and no double-press flag.
    Key(17, true);
    Poll();
    SdlFixture::ScancodeKey(SDL_SCANCODE_W, true, 1);
    EXPECT_EQ(Poll(), 0);
    EXPECT_EQ(input->GetState(17), StateDown);
}

TEST_F(InputDevices, KeypadCharactersFollowNumLock)
{
    // NumLock comes from SDL's modifier state, so keypad 7 yields '7' only while KMOD_NUM is set;
    // with it cleared, the fresh press after a release yields no character.
    SDL_SetModState(KMOD_NUM);
    Key(71, true);  // keypad 7
    Poll();
    EXPECT_EQ(input->GetLastChar(), '7');
    SDL_SetModState(KMOD_NONE);
    Key(71, false);
    Key(71, true);
    Poll();
    EXPECT_EQ(input->GetLastChar(), 0);
}

TEST_F(InputDevices, ControllerAxesButtonsAndHat)
{
    constexpr KeyCode first = 276;
    // SDL's full axis range is scaled to ±1000: the minimum reads back as 65536 - 1000 = 64536,
    // the maximum as 1000.
    SDL_JoystickSetVirtualAxis(SdlFixture::stick, 0, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(SdlFixture::stick, 1, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualButton(SdlFixture::stick, 2, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(SdlFixture::stick, 0, SDL_HAT_RIGHT);
    SDL_PumpEvents();
    // Four changes were made, so at least four events come out of the poll.
    EXPECT_GE(input->Poll(), 4);
    EXPECT_EQ(input->GetState(first + 0), 64536);  // -1000 in 16 bits
    EXPECT_EQ(input->GetState(first + 1), 1000);
    // Buttons start 12 codes past the first controller code, so button 2 is 276 + 14.
    EXPECT_EQ(input->GetState(first + 12 + 2), StateDown);
    EXPECT_EQ(input->GetState(first + 8), 9000);  // first hat, hundredths of degrees

    SDL_JoystickSetVirtualButton(SdlFixture::stick, 2, SDL_RELEASED);
    SDL_JoystickSetVirtualHat(SdlFixture::stick, 0, SDL_HAT_CENTERED);
    SDL_JoystickSetVirtualAxis(SdlFixture::stick, 0, 0);
    SDL_PumpEvents();
    input->Poll();
    EXPECT_EQ(input->GetState(first + 12 + 2), 0);
    // A centred hat reads 0xFFFF rather than 0, which is the angle for up.
    EXPECT_EQ(input->GetState(first + 8), 0xFFFF);
    EXPECT_EQ(input->GetState(first + 0), 0);
    // Axis 1 was not touched, so it keeps its last value.
    EXPECT_EQ(input->GetState(first + 1), 1000);
}

TEST_F(InputDevices, AnIdleControllerDoesNotHoldUpTheNext)
{
    // The second controller's codes start 44 past the first controller's.
    constexpr KeyCode secondFirst = 276 + 44;
    // This first poll sees no change on either stick; the second stick's button must still be read
    // on the next poll.
    SDL_PumpEvents();
    input->Poll();
    SDL_JoystickSetVirtualButton(SdlFixture::secondStick, 0, SDL_PRESSED);
    SDL_PumpEvents();
    input->Poll();
    EXPECT_EQ(input->GetState(secondFirst + 12), StateDown);
    SDL_JoystickSetVirtualButton(SdlFixture::secondStick, 0, SDL_RELEASED);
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
        // Press and release are pushed before one poll, so the state ends at 0 while the queue
        // holds both words.
        SdlFixture::ScancodeKey(k.key, true);
        SdlFixture::ScancodeKey(k.key, false);
        input->Poll();
        EXPECT_EQ(input->GetState(k.code), 0) << k.name;
        const std::vector<InputEvent> words = Drain();
        ASSERT_EQ(words.size(), 2u) << k.name;
        // The code sits in the high 16 bits: W's press (17 << 16) | StateDown shifted right by 16
        // gives 17.
        const KeyCode reported = static_cast<KeyCode>(words.back() >> 16);  // the press
        EXPECT_EQ(reported, k.code) << k.name;
        ASSERT_NE(input->NameFromCode(reported), nullptr) << k.name;
        EXPECT_STREQ(input->NameFromCode(reported), k.name);
        // The name must also map back to the same code.
        EXPECT_EQ(input->CodeFromName(k.name), k.code);
    }
}

TEST(InputInterface, ReleaseAfterTheGameShutSdlDown)
{
    // This test builds its own SDL session instead of the fixture's, so that SDL can be shut down
    // before the release.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("late release", 0, 0, 64, 64, 0);
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.naxes = 2;
    // A virtual stick with two axes is attached so that the controller devices are set up too, as
    // the flags check confirms.
    ASSERT_GE(SDL_JoystickAttachVirtualEx(&desc), 0) << SDL_GetError();

    InputSubsystem* input = GetInterface();
    InputInitData data{nullptr, window};
    ASSERT_TRUE(input->Initialize(&data));
    EXPECT_EQ(input->deviceFlags, HasKeyboard | HasMouse | HasControllers);
    SDL_DestroyWindow(window);
    SDL_Quit();
    EXPECT_TRUE(ReleaseInterface());  // the devices go without touching SDL's freed state
}
