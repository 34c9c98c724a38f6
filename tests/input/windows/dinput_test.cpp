// The DirectInput side of the plug-in that needs no device: what its results mean, how a
// product name is taken, and that DirectInput's key numbers are the key codes whose names
// the plug-in gives.
#include <gtest/gtest.h>

#include <string>

#include "input/input_subsystem.h"
#include "platform/input/windows/dinput_devices.h"

using platform::DeviceResult;

TEST(DirectInputResults, SuccessCodesAreOkAndLostInputIsToldApart)
{
    const struct {
        HRESULT result;
        DeviceResult expected;
    } cases[] = {
        {DI_OK, DeviceResult::Ok},
        {DI_BUFFEROVERFLOW, DeviceResult::Ok},  // items were dropped, the rest still come
        {DI_NOEFFECT, DeviceResult::Ok},        // acquired already, or nothing to poll
        {DI_POLLEDDEVICE, DeviceResult::Ok},
        {DIERR_NOTACQUIRED, DeviceResult::NotAcquired},
        {DIERR_INPUTLOST, DeviceResult::InputLost},
        {DIERR_OTHERAPPHASPRIO, DeviceResult::Failed},  // not in the foreground: retrying cannot help
        {DIERR_INVALIDPARAM, DeviceResult::Failed},
        {static_cast<HRESULT>(DIERR_UNPLUGGED), DeviceResult::Failed},
        {E_HANDLE, DeviceResult::Failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ResultOf(c.result), c.expected) << std::hex << c.result;
}

TEST(DirectInputNames, ProductNamesAreCutAndTerminatedWithinTheBuffer)
{
    WCHAR full[MAX_PATH];
    std::fill(std::begin(full), std::end(full), L'x');  // no terminator at all
    char16_t text[MAX_PATH];
    platform::CopyName(full, MAX_PATH, text, MAX_PATH);
    EXPECT_EQ(std::u16string(text), std::u16string(MAX_PATH - 1, u'x'));

    const WCHAR stick[] = L"Stick \u00E9";
    platform::CopyName(stick, MAX_PATH, text, MAX_PATH);
    EXPECT_EQ(std::u16string(text), u"Stick \u00E9");

    // A pair that does not fit goes whole; one that fits stays.
    const WCHAR rocket[] = L"ab\U0001F680";
    platform::CopyName(rocket, MAX_PATH, text, 4);
    EXPECT_EQ(std::u16string(text), u"ab");
    platform::CopyName(rocket, MAX_PATH, text, 5);
    EXPECT_EQ(std::u16string(text), u"ab\U0001F680");

    text[0] = u'q';
    platform::CopyName(stick, MAX_PATH, text, 1);
    EXPECT_EQ(text[0], 0);
}

// Every key of a 105-key keyboard by its DirectInput number: the name the plug-in gives
// it, the same name that the Linux build gives the same key.
TEST(DirectInputKeys, KeyNumbersAreTheKeyCodesOfTheirNames)
{
    const struct {
        int key;
        const char* name;
    } keys[] = {
        {DIK_ESCAPE, "Escape"}, {DIK_F1, "F1"}, {DIK_F2, "F2"}, {DIK_F3, "F3"}, {DIK_F4, "F4"}, {DIK_F5, "F5"},
        {DIK_F6, "F6"}, {DIK_F7, "F7"}, {DIK_F8, "F8"}, {DIK_F9, "F9"}, {DIK_F10, "F10"}, {DIK_F11, "F11"},
        {DIK_F12, "F12"}, {DIK_SYSRQ, "SysRq"}, {DIK_SCROLL, "Scroll"}, {DIK_PAUSE, "Pause"},
        {DIK_GRAVE, "Grave"}, {DIK_1, "1"}, {DIK_2, "2"}, {DIK_3, "3"}, {DIK_4, "4"}, {DIK_5, "5"}, {DIK_6, "6"},
        {DIK_7, "7"}, {DIK_8, "8"}, {DIK_9, "9"}, {DIK_0, "0"}, {DIK_MINUS, "Minus"}, {DIK_EQUALS, "Equals"},
        {DIK_BACK, "Backspace"}, {DIK_TAB, "Tab"}, {DIK_Q, "Q"}, {DIK_W, "W"}, {DIK_E, "E"}, {DIK_R, "R"},
        {DIK_T, "T"}, {DIK_Y, "Y"}, {DIK_U, "U"}, {DIK_I, "I"}, {DIK_O, "O"}, {DIK_P, "P"},
        {DIK_LBRACKET, "LeftBracket"}, {DIK_RBRACKET, "RightBracket"}, {DIK_RETURN, "Return"},
        {DIK_CAPITAL, "Capital"}, {DIK_A, "A"}, {DIK_S, "S"}, {DIK_D, "D"}, {DIK_F, "F"}, {DIK_G, "G"},
        {DIK_H, "H"}, {DIK_J, "J"}, {DIK_K, "K"}, {DIK_L, "L"}, {DIK_SEMICOLON, "Semicolon"},
        {DIK_APOSTROPHE, "Apostrophe"}, {DIK_BACKSLASH, "BackSlash"}, {DIK_LSHIFT, "LeftShift"},
        {DIK_OEM_102, "Oem102"}, {DIK_Z, "Z"}, {DIK_X, "X"}, {DIK_C, "C"}, {DIK_V, "V"}, {DIK_B, "B"},
        {DIK_N, "N"}, {DIK_M, "M"}, {DIK_COMMA, "Comma"}, {DIK_PERIOD, "Period"}, {DIK_SLASH, "Slash"},
        {DIK_RSHIFT, "RightShift"}, {DIK_LCONTROL, "LeftControl"}, {DIK_LWIN, "LeftWin"}, {DIK_LMENU, "LeftMenu"},
        {DIK_SPACE, "Space"}, {DIK_RMENU, "RightMenu"}, {DIK_RWIN, "RightWin"}, {DIK_APPS, "Apps"},
        {DIK_RCONTROL, "RightControl"}, {DIK_INSERT, "Insert"}, {DIK_HOME, "Home"}, {DIK_PRIOR, "Prior"},
        {DIK_DELETE, "Delete"}, {DIK_END, "End"}, {DIK_NEXT, "Next"}, {DIK_UP, "Up"}, {DIK_LEFT, "Left"},
        {DIK_DOWN, "Down"}, {DIK_RIGHT, "Right"}, {DIK_NUMLOCK, "NumLock"}, {DIK_DIVIDE, "Divide"},
        {DIK_MULTIPLY, "Multiply"}, {DIK_SUBTRACT, "NumpadSubtract"}, {DIK_NUMPAD7, "Numpad7"},
        {DIK_NUMPAD8, "Numpad8"}, {DIK_NUMPAD9, "Numpad9"}, {DIK_ADD, "NumpaddPlus"}, {DIK_NUMPAD4, "Numpad4"},
        {DIK_NUMPAD5, "Numpad5"}, {DIK_NUMPAD6, "Numpad6"}, {DIK_NUMPAD1, "Numpad1"}, {DIK_NUMPAD2, "Numpad2"},
        {DIK_NUMPAD3, "Numpad3"}, {DIK_NUMPADENTER, "NumpadEnter"}, {DIK_NUMPAD0, "Numpad0"},
        {DIK_DECIMAL, "NumpadComma"},
    };
    static_assert(std::size(keys) == 105);

    InputSubsystem* input = GetInterface();
    ASSERT_NE(input, nullptr);
    for (const auto& k : keys) {
        ASSERT_NE(input->NameFromCode(k.key), nullptr) << k.name;
        EXPECT_STREQ(input->NameFromCode(k.key), k.name) << k.key;
        EXPECT_EQ(input->CodeFromName(k.name), k.key);
    }
    EXPECT_TRUE(ReleaseInterface());
}
