#pragma once

#include <cstdint>

// The contract between the game and the input plug-in (libravik.so). Both deliverables
// compile against this one declaration: the order of the virtual operations and of the
// public members below is the binary layout the game relies on.

// Handed to Initialize: the game's instance handle (unused on Linux) and its window
// (the SDL_Window itself).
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

class InputSubsystem {
public:
    virtual bool Initialize(InputInitData* data) = 0;
    virtual bool IsInitialized() = 0;
    virtual int Poll() = 0;
    virtual InputEvent PopEvent() = 0;
    virtual int GetState(KeyCode code) = 0;
    virtual void SetDoublePressTime(int milliseconds) = 0;
    virtual const char16_t* GetControllerName(int unused, int index) = 0;
    virtual KeyCode CodeFromName(const char* name) = 0;
    virtual const char* NameFromCode(KeyCode code) = 0;
    virtual char GetLastChar() = 0;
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
