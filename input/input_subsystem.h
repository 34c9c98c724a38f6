#pragma once

#include <cstdint>

// The contract between the game and the input plug-in (libravik.so on Linux, ravik.dll on
// Windows). Both deliverables
// compile against this one declaration: the order of the virtual operations and of the
// public members below is the binary layout the game relies on.

// Handed to Initialize: the program's instance handle (Windows; unused on Linux) and its
// window (the HWND on Windows, the SDL_Window on Linux).
struct InputInitData {
    void* instance;
    void* window;
};

// The 32-bit state and event word: the code in the high 16 bits; for keys and buttons the
// low bits hold StateDown and StateDoublePress, for axes the low 16 bits of the value.
using InputEvent = std::uint32_t;
using KeyCode = int;

enum : std::uint32_t {
    StateDown = 1,
    StateDoublePress = 2,
};

enum : std::uint8_t {
    HasKeyboard = 1,
    HasMouse = 2,
    HasControllers = 4,
};

// The game calls Initialize once at start-up, Poll before every tick and GetState during
// the tick, and reads mouseDeltaX and mouseDeltaY after each Poll. The Input menu also
// takes the presses of a Poll with PopEvent, to bind the next key, and shows key names
// with NameFromCode; the game calls no other slot.
class InputSubsystem {
public:
    // Start-up, once the window exists: sets up the keyboard, the mouse and the controllers
    // that can be opened. False only without data or without the system's input layer; a
    // machine where every device fails still answers true, with no device flag set.
    virtual bool Initialize(InputInitData* data) = 0;
    // The initialized member (after a debug line naming the call).
    virtual bool IsInitialized() = 0;
    // Each tick: reads pending input into states, events and deltas; returns the count.
    virtual int Poll() = 0;
    // Takes the newest event of the latest Poll off its queue; 0 when none is left.
    virtual InputEvent PopEvent() = 0;
    // Each tick: a code's low 16 state bits, non-zero while down as of the latest Poll.
    virtual int GetState(KeyCode code) = 0;
    // Sets how soon a second press counts as a double press (300 ms until set).
    virtual void SetDoublePressTime(int milliseconds) = 0;
    // Controller index's product name in UTF-16, in one buffer shared by all calls.
    virtual const char16_t* GetControllerName(int unused, int index) = 0;
    // The key code with this name, or -1 when no key has it.
    virtual KeyCode CodeFromName(const char* name) = 0;
    // The name of a key code, or null when the code has none.
    virtual const char* NameFromCode(KeyCode code) = 0;
    // The character of the last key pressed during the latest Poll, 0 if none.
    virtual char GetLastChar() = 0;
    // Keeps the table's last slot; does nothing.
    virtual void Reserved() = 0;

    std::uint8_t deviceFlags = 0;
    std::int32_t mouseDeltaX = 0;  // relative motion read by the latest Poll
    std::int32_t mouseDeltaY = 0;  // positive towards the user
    std::int32_t mouseDeltaZ = 0;  // wheel
    std::uint8_t initialized = 0;
    char lastChar = 0;

protected:
    // Only the plug-in creates and destroys the object.
    ~InputSubsystem() = default;
};

// The plug-in's two exports.
extern "C" {
InputSubsystem* GetInterface();
bool ReleaseInterface();
}
