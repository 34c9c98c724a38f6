/*
 * Turns a key code into the character it types under SDL's current keymap and modifier state. The
 * code becomes an SDL scancode, SDL names the key, and keypad, letter and other keys are then
 * handled separately. Letters follow Shift combined with Caps Lock, keypad digits follow Num Lock,
 * and shifted punctuation follows the table below. The layout argument is unused.
 */
#include "platform/input/keyboard_layout.h"

#include <SDL_keyboard.h>

#include <cstring>

#include "platform/input/linux/key_codes.h"

namespace platform {
namespace {

// SDL reports the unshifted character of a key; the shifted punctuation and digits follow
// the US layout.
char ShiftedSymbol(char c)
{
    static constexpr char plain[] = "1234567890-=[]\\;',./`";
    static constexpr char shifted[] = "!@#$%^&*()_+{}|:\"<>?~";
    // Searching for '\0' would find the table's terminator, so that case returns c unchanged
    // instead of indexing past the end; '2' sits at index 1 and gives '@'.
    const char* at = std::strchr(plain, c);
    return at != nullptr && c != '\0' ? shifted[at - plain] : c;
}

bool IsLowerLetter(SDL_Keycode key)
{
    // Subtracting 0x20 from any key in these ranges gives the capital, e.g. 'q' (0x71) becomes 'Q'
    // (0x51).
    return (key >= 'a' && key <= 'z') || (key >= 0xE0 && key <= 0xFE && key != 0xF7);
}

unsigned short KeypadCharacter(SDL_Keycode key, bool numLock)
{
    switch (key) {
    case SDLK_KP_DIVIDE: return '/';
    case SDLK_KP_MULTIPLY: return '*';
    case SDLK_KP_MINUS: return '-';
    case SDLK_KP_PLUS: return '+';
    case SDLK_KP_ENTER: return '\r';
    case SDLK_KP_PERIOD: return numLock ? '.' : 0;
    case SDLK_KP_0: return numLock ? '0' : 0;
    default:
        // The keypad codes run in order from 1 to 9, so KP_5 gives '1' + 4 = '5'.
        if (key >= SDLK_KP_1 && key <= SDLK_KP_9 && numLock)
            return static_cast<unsigned short>('1' + (key - SDLK_KP_1));
        return 0;
    }
}

}  // namespace

// SDL follows the layout that the window system has at the moment of each call.
KeyboardLayout CurrentKeyboardLayout() { return {}; }

unsigned short LayoutCharacter(KeyboardLayout, int keyCode)
{
    const SDL_Scancode scancode = ScancodeFromKeyCode(keyCode);
    if (scancode == SDL_SCANCODE_UNKNOWN)
        return 0;
    const SDL_Keycode key = SDL_GetKeyFromScancode(scancode);
    const SDL_Keymod mods = SDL_GetModState();
    const bool shift = (mods & KMOD_SHIFT) != 0;

    // Keypad keys carry SDLK_SCANCODE_MASK, so they are checked before the range tests below.
    if (key & SDLK_SCANCODE_MASK)
        return KeypadCharacter(key, (mods & KMOD_NUM) != 0);
    if (IsLowerLetter(key))
        return static_cast<unsigned short>(shift != ((mods & KMOD_CAPS) != 0) ? key - 0x20 : key);
    // Delete and anything outside 1..0xFF produce no character.
    if (key == SDLK_DELETE || key <= 0 || key > 0xFF)
        return 0;
    if (shift && key < 0x80)
        return static_cast<unsigned char>(ShiftedSymbol(static_cast<char>(key)));
    return static_cast<unsigned short>(key);
}

}  // namespace platform
