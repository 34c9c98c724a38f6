/*
 * Turns SDL events into the buffered items of each device, laid out by the offsets of the input
 * devices header. Take is the entry point: focus changes on the device's window and removal of its
 * controller update the acquired and lost state. Then, only while the device is acquired, the
 * event goes to the handler for the device's kind. The handlers convert values and pass them to
 * Store, which keeps them in a fixed ring and flags the device's notification.
 */
#include <SDL.h>

#include "platform/input/linux/key_codes.h"
#include "platform/input/linux/sdl_devices.h"

// What each device makes of the SDL events it sees: called by the event watch under the
// system's lock.

namespace platform {
namespace {

constexpr std::uint32_t pressed = 0x80;
constexpr std::uint32_t hatCentred = 0xFFFFFFFFu;
constexpr int wheelNotch = 120;
constexpr std::uint32_t mouseWheelOffset = 8;
constexpr std::uint32_t mouseButtonOffset = 12;
constexpr std::uint32_t hatOffset = 32;
constexpr std::uint32_t buttonOffset = 48;

// SDL's mouse buttons numbered as the device reports them: left, right, middle, X1, X2.
int MouseButtonIndex(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
    }
}

// Hat position as an angle in hundredths of degrees clockwise from up.
std::uint32_t HatAngle(Uint8 value)
{
    switch (value) {
    case SDL_HAT_UP: return 0;
    case SDL_HAT_RIGHTUP: return 4500;
    case SDL_HAT_RIGHT: return 9000;
    case SDL_HAT_RIGHTDOWN: return 13500;
    case SDL_HAT_DOWN: return 18000;
    case SDL_HAT_LEFTDOWN: return 22500;
    case SDL_HAT_LEFT: return 27000;
    case SDL_HAT_LEFTUP: return 31500;
    default: return hatCentred;
    }
}

// SDL's -32768..32767 onto the axis range, the ends landing exactly on the ends.
std::int32_t ScaleAxis(Sint16 value, std::int32_t minimum, std::int32_t maximum)
{
    const std::int64_t span = std::int64_t{maximum} - minimum;
    // Adding 32767 before dividing by 65535 rounds to nearest, and 64 bits hold span times 65535.
    // For a range of 0..1000, -32768 gives 0, 0 gives 500 and 32767 gives 1000.
    const std::int64_t scaled = ((std::int64_t{value} + 32768) * span + 32767) / 65535;
    return static_cast<std::int32_t>(minimum + scaled);
}

}  // namespace

void SdlInputDevice::Store(std::uint32_t offset, std::uint32_t data, std::uint32_t timeStamp)
{
    // With no ring space allotted, every item is dropped.
    if (ring.empty())
        return;
    if (count == ring.size()) {  // full: the oldest item makes room
        head = (head + 1) % ring.size();
        --count;
    }
    // The slot wraps: head 3 and count 2 in a ring of 4 put the new item in slot 1.
    ring[(head + count) % ring.size()] = {offset, data, timeStamp};
    ++count;
    // The handle is read as an EventFlag, and setting its flag is the signal.
    if (notification != nullptr && notification->Handle() != nullptr)
        static_cast<EventFlag*>(notification->Handle())->signalled = true;
}

void SdlInputDevice::Take(const SDL_Event& event)
{
    // Only the device's own window counts, and with windowId 0 no window event matches.
    if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId && windowId != 0) {
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
            focused = true;
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            focused = false;
        // Losing focus while acquired unacquires the device, marks it lost and empties its buffer.
        if (!focused && acquired) {
            acquired = false;
            lost = true;
            head = 0;
            count = 0;
        }
        return;
    }
    if (kind == Kind::Controller && event.type == SDL_JOYDEVICEREMOVED && event.jdevice.which == joystickId) {
        unplugged = true;
        // An unacquired device keeps its earlier lost state and is only marked unplugged.
        lost = acquired || lost;
        acquired = false;
        count = 0;
        return;
    }
    if (!acquired)
        return;
    switch (kind) {
    case Kind::Keyboard: TakeKeyboard(event); break;
    case Kind::Mouse: TakeMouse(event); break;
    case Kind::Controller: TakeController(event); break;
    }
}

void SdlInputDevice::TakeKeyboard(const SDL_Event& event)
{
    // Auto-repeats are dropped, so a held key gives one down item and one up item.
    if ((event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) || event.key.repeat != 0)
        return;
    const int code = KeyCodeFromScancode(event.key.keysym.scancode);
    if (code != 0)
        Store(static_cast<std::uint32_t>(code), event.type == SDL_KEYDOWN ? pressed : 0, event.key.timestamp);
}

void SdlInputDevice::TakeMouse(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_MOUSEMOTION:
        // X and Y go as separate items, each only when nonzero, and a negative move is stored as
        // its two's-complement bits.
        if (event.motion.xrel != 0)
            Store(0, static_cast<std::uint32_t>(event.motion.xrel), event.motion.timestamp);
        if (event.motion.yrel != 0)
            Store(4, static_cast<std::uint32_t>(event.motion.yrel), event.motion.timestamp);
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel's sign is turned back, so one notch gives 120 or -120, stored as
        // unsigned bits.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        if (notches != 0)
            Store(mouseWheelOffset, static_cast<std::uint32_t>(notches * wheelNotch), event.wheel.timestamp);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const int index = MouseButtonIndex(event.button.button);
        // Buttons past the device's mouseButtons count are not reported.
        if (index >= 0 && index < mouseButtons)
            Store(mouseButtonOffset + static_cast<std::uint32_t>(index),
                  event.type == SDL_MOUSEBUTTONDOWN ? pressed : 0, event.button.timestamp);
        break;
    }
    default: break;
    }
}

void SdlInputDevice::TakeController(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_JOYAXISMOTION:
        if (event.jaxis.which == joystickId && event.jaxis.axis < axisCount) {
            const AxisRange& range = ranges[event.jaxis.axis];
            // Axes sit 4 bytes apart, so axis 2 lands at offset 8.
            Store(event.jaxis.axis * 4u,
                  static_cast<std::uint32_t>(ScaleAxis(event.jaxis.value, range.minimum, range.maximum)),
                  event.jaxis.timestamp);
        }
        break;
    case SDL_JOYHATMOTION:
        if (event.jhat.which == joystickId && event.jhat.hat < joystickHats)
            Store(hatOffset + event.jhat.hat * 4u, HatAngle(event.jhat.value), event.jhat.timestamp);
        break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (event.jbutton.which == joystickId && event.jbutton.button < joystickButtons)
            Store(buttonOffset + event.jbutton.button, event.jbutton.state == SDL_PRESSED ? pressed : 0,
                  event.jbutton.timestamp);
        break;
    default: break;
    }
}

}  // namespace platform
