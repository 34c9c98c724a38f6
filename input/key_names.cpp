/*
 * Converts between key codes and names through one constant table indexed by code. NameFromKeyCode
 * reads the table directly. KeyCodeFromName scans it from the start, so a name that appears twice
 * resolves to its first position: "NumpadComma" gives 83, never 179.
 */
#include "input/key_names.h"

#include <strings.h>

#include <iterator>

namespace {

// Names by position, each at the key code of the key it names ("Escape" at 1, "W" at 17,
// "Space" at 57); no key reports code 0. "NumpadComma" stands at 83 and at 179, and
// "NumpaddPlus" keeps its double d.
constexpr const char* KeyNameTable[] = {
    "Key00", "Escape", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "Minus", "Equals", "Backspace",
    "Tab", "Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "LeftBracket", "RightBracket",
    "Return", "LeftControl", "A", "S", "D", "F", "G", "H", "J", "K", "L", "Semicolon",
    "Apostrophe", "Grave", "LeftShift", "BackSlash", "Z", "X", "C", "V", "B", "N", "M", "Comma",
    "Period", "Slash", "RightShift", "Multiply", "LeftMenu", "Space", "Capital", "F1", "F2",
    "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "NumLock", "Scroll", "Numpad7", "Numpad8",
    "Numpad9", "NumpadSubtract", "Numpad4", "Numpad5", "Numpad6", "NumpaddPlus", "Numpad1",
    "Numpad2", "Numpad3", "Numpad0", "NumpadComma", "Key54", "Key55", "Oem102", "F11",
    "F12", "Key59", "Key5A", "Key5B", "Key5C", "Key5D", "Key5E", "Key5F", "Key60", "Key61",
    "Key62", "Key63", "F13", "F14", "F15", "Key67", "Key68", "Key69", "Key6A", "Key6B", "Key6C",
    "Key6D", "Key6E", "Key6F", "Kana", "Key71", "Key72", "Abnt", "Key74", "Key75", "Key76",
    "Key77", "Key78", "Convert", "Key7A", "NoConvert", "Key7C", "Yen", "AbntC2", "Key7F",
    "Key80", "Key81", "Key82", "Key83", "Key84", "Key85", "Key86", "Key87", "Key88", "Key89",
    "Key8A", "Key8B", "Key8C", "NumpadEquals", "Key8E", "Key8F", "PrevTrack", "At", "Colon",
    "Underline", "Kanji", "Stop", "Ax", "Unlabeled", "Key98", "NextTrack", "Key9A", "Key9B",
    "NumpadEnter", "RightControl", "Key9E", "Key9F", "Mute", "Calculator", "PlayPause", "KeyA3",
    "MediaStop", "KeyA5", "KeyA6", "KeyA7", "KeyA8", "KeyA9", "KeyAA", "KeyAB", "KeyAC",
    "KeyAD", "VolumeDown", "KeyAF", "VolumeUp", "KeyB1", "WebHome", "NumpadComma", "KeyB4",
    "Divide", "KeyB6", "SysRq", "RightMenu", "KeyB9", "KeyBA", "KeyBB", "KeyBC", "KeyBD",
    "KeyBE", "KeyBF", "KeyC0", "KeyC1", "KeyC2", "KeyC3", "KeyC4", "Pause", "KeyC6", "Home",
    "Up", "Prior", "KeyCA", "Left", "KeyCC", "Right", "KeyCE", "End", "Down", "Next", "Insert",
    "Delete", "KeyD4", "KeyD5", "KeyD6", "KeyD7", "KeyD8", "KeyD9", "KeyDA", "LeftWin",
    "RightWin", "Apps", "Power", "Sleep", "KeyE0", "KeyE1", "KeyE2", "Wake", "KeyE4",
    "WebSearch", "WebFavourites", "WebRefresh", "WebStop", "WebForward", "WebBack",
    "MyComputer", "Mail", "MediaSelect", "KeyEE", "KeyEF", "KeyF0", "KeyF1", "KeyF2", "KeyF3",
    "KeyF4", "KeyF5", "KeyF6", "KeyF7", "KeyF8", "KeyF9", "KeyFA", "KeyFB", "KeyFC", "KeyFD",
    "KeyFE", "KeyFF", "MouseX", "MouseY", "MouseZ", "Mouse0", "Mouse1", "Mouse2", "Mouse3",
    "Mouse4", "Mouse5", "Mouse6", "Mouse7",
};

// 267 entries cover codes 0..266, so "Mouse0" to "Mouse7" fall on 259..266, the mouse-button range
// game_input treats as pressable, and MouseX, MouseY and MouseZ fall on 256..258.
static_assert(std::size(KeyNameTable) == 267);

}  // namespace

const char* NameFromKeyCode(KeyCode code)
{
    // Negative codes and every controller code (276 and above) fall outside the table and get
    // null, so callers must name those codes themselves.
    if (code < 0 || code >= static_cast<KeyCode>(std::size(KeyNameTable)))
        return nullptr;
    // Code 0 is inside the range and answers "Key00".
    return KeyNameTable[code];
}

KeyCode KeyCodeFromName(const char* name)
{
    // strcasecmp needs a real string, so a null name is refused here.
    if (name == nullptr)
        return -1;
    for (KeyCode code = 0; code < static_cast<KeyCode>(std::size(KeyNameTable)); ++code) {
        // strcasecmp compares without regard to case: "escape" matches "Escape" and returns 1. A
        // name matching nothing, such as "Mouse8", runs the whole table and ends with -1.
        if (strcasecmp(KeyNameTable[code], name) == 0)
            return code;
    }
    return -1;
}
